// The dev-server helper of the transport tests, built into this test executable as well (one copy of the
// source, three test programs).
#include "net/LogServerProcess.cpp"
