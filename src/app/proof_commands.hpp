// Commands W, L and P of the command loop: the proof written to a proof file, a stored proof
// linked above the current sequent, and the proof printed on the printer or into a ".PLT" file.
//
// Each asks for its file name on the console's line input; Esc gives the dialogue up, and a
// name that would reach outside the program's folder is refused like a missing file.
#pragma once

#include "session/session.hpp"

namespace app {

/// Command W on a tree whose root has premises: asks for the proof file's name (8 characters,
/// ".PRF" added), asks before an existing file is replaced, and writes the tree from the root.
void WriteProof(session::Session& session);
/// Command L on an open leaf: asks for a proof file's name and hangs the stored proof above the
/// current sequent when it proves that very sequent; then recounts the steps, recomputes the
/// proof status (a linked proof can finish the task) and redraws the tree. A file of another
/// sequent, a damaged file or one too large for the tree changes nothing.
void LinkProof(session::Session& session);
/// Command P: prints the tree from the root, on the printer (the print spooler) or into a ".PLT"
/// file (10 characters), as the student chooses.
void PrintProof(session::Session& session);

}  // namespace app
