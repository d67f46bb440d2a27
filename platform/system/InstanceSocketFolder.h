#pragma once
// The folder where every running instance of the tool keeps its message socket. It lives in the
// user's runtime folder and only its owner may enter it, so only the same user's programs can
// reach the sockets inside.

#include <string>

namespace kv {

// "$XDG_RUNTIME_DIR/kv210control"; without a usable runtime folder, PerUserTemporaryFolder().
std::string DefaultInstanceSocketFolder();

// "<TemporaryFolder()>/kv210control-<uid>".
std::string PerUserTemporaryFolder();

// A folder where only this user can reach a socket: $XDG_RUNTIME_DIR, else PerUserTemporaryFolder()
// when it exists as a real folder of this user's that nobody else may enter (the instances'
// receivers make it). Empty otherwise: a socket of this user then has no safe place. The folder
// is only looked at, never made or changed.
std::string PrivateSocketFolder();

// Creates the folder when it is missing and makes sure it is a real folder (no link) owned by this
// user with mode 0700, tightening a wider mode. False, with a reason in `error`, when the folder
// cannot be made or belongs to someone else: nothing is then sent or received through it.
bool PrepareInstanceSocketFolder(const std::string& folder, std::string& error);

// Removes the sockets in the folder that nobody is bound to any more (left by an instance that
// crashed). Other files are left alone.
void RemoveStaleInstanceSockets(const std::string& folder);

// True when the file at path is a socket that no receiver is bound to.
bool IsStaleInstanceSocket(const std::string& path);

}  // namespace kv
