#include "main/app_main.hpp"

#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--fatal-dialog") == 0)
        return corvanta::startup::show_fatal_dialog(argv[2]);
    return corvanta::startup::app_main(argc, argv);
}
