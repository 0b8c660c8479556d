#pragma once
// The program's own main: from the first instruction to the running event
// loop. Never returns normally; the process ends inside the loop.
namespace corvanta::startup {

int app_main(int argc, char** argv);

// `corvanta --fatal-dialog`: the message box of a fatal error, shown by a
// short-lived child when the failing thread cannot show it itself. The text
// comes through a pipe the parent hands over as descriptor 3, never from the
// command line, so nobody else can make the program show a text of theirs.
int show_fatal_dialog();

// The descriptor the fatal dialog's text arrives on.
inline constexpr int fatal_dialog_descriptor = 3;

}
