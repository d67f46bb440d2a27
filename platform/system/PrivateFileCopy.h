#pragma once
// A copy of a file that only this process can reach and that nothing can leave behind: it is
// made without a name (or with one only for the moment it takes to remove it again), and its
// bytes go when the last handle on it closes, however the program ends. For reading a file as it
// is now while the file itself is about to be written over.
//
// It is made beside the file, where the file system can often share the file's blocks rather than
// copy them and where the writing about to begin needs room anyway; in the temporary folder only
// when the file's folder takes none (read-only, full, or a file system that cannot keep it
// private).

#include <string>

#include "platform/hid/UniqueFd.h"

namespace kv {

class PrivateFileCopy {
public:
    // Copies `source` as it is now; Made() tells whether that worked.
    // When it goes, the copy goes too, unless something opened through Name() still holds it.
    explicit PrivateFileCopy(const std::string& source);

    bool Made() const { return m_fd.Valid(); }
    // A name that opens the copy for reading while this object lives; empty when none was made.
    // What is opened through it keeps the copy after this object has gone.
    std::string Name() const;

private:
    UniqueFd m_fd;  // the copy, open for reading and writing
};

}  // namespace kv
