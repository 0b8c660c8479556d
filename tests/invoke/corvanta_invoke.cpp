// corvanta-invoke: runs commands through the program's own start-up data path
// and dispatcher on a given data folder, one JSON request per line in, one
// JSON reply per line out. A developer and test tool; never installed.
#include "main/setup.hpp"

#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

int usage()
{
    std::cerr << "usage: corvanta-invoke --data-dir DIR  (requests on stdin: {\"cmd\": NAME, \"args\": {...}})\n";
    return 2;
}

nlohmann::json handle(const std::string& line)
{
    nlohmann::json request;
    try {
        request = nlohmann::json::parse(line);
    } catch (const std::exception& error) {
        return { { "err", std::string("invalid request: ") + error.what() } };
    }
    if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string())
        return { { "err", "invalid request: expected {\"cmd\": NAME, \"args\": {...}}" } };
    return { { "err", "unknown command" } };
}

}

int main(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) != "--data-dir")
        return usage();
    std::filesystem::path folder = argv[2];
    if (auto ready = corvanta::startup::setup_app_data({ folder, folder }); !ready) {
        std::cerr << ready.error().message << "\n";
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::cout << handle(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    }
    return 0;
}
