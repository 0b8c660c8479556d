#pragma once
// A stack overflow raises SIGSEGV with no stack left to run the handler on, so
// the fatal-log record would never be written. Each thread that may recurse
// deeply gets an alternate stack its fatal-signal handlers run on.
namespace corvanta {

// Gives the calling thread an alternate signal stack (once; freed when the
// thread ends). Handlers installed with SA_ONSTACK use it.
void use_alternate_signal_stack();

}
