#pragma once
// A write to a connection that the peer reset gives an error, not the end of the program, even
// from a library that writes to the socket itself (OpenSSL). A choice the program made before
// is kept.
void IgnorerTuyauRompu();
