// The yield of long loops (list fills, imports, exports, sync, copies): lets
// timers, sockets and painting run, but no user input, so a click cannot
// re-enter the loop. Cheap to call after every row: it yields about every
// 50 ms only.
#pragma once

// Processes pending events when the last yield is 50 ms ago or more. A quit
// requested meanwhile ends the calling loop (throws QuitRequest).
void DoEvents();
