// Hands the model list's Insert and Change to the model editor, and lets the
// default-value editor refresh it.
#pragma once

namespace ModellEditor {

// Sets the model list's editor services (insert, change, hide and show).
void VerbindeModellListe();

} // namespace ModellEditor
