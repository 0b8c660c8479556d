#pragma once
// The program's own main: from the first instruction to the running event
// loop. Never returns normally; the process ends inside the loop.
namespace corvanta::startup {

int app_main(int argc, char** argv);

// `corvanta --fatal-dialog <text>`: the message box of a fatal error, shown
// by a short-lived child when the failing thread cannot show it itself.
int show_fatal_dialog(const char* text);

}
