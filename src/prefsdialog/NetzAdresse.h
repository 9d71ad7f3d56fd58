// The computer's own network address as the phone companion reaches it.
#pragma once

#include <QString>

namespace NetzAdresse {

// The IPv4 address of the default route's interface, else of the first
// interface that is up and not loopback; empty when there is none.
QString EigeneIPv4();

} // namespace NetzAdresse
