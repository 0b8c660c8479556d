// Signs files for the update end-to-end tests with the fixed test key the
// update test build trusts, naming VERSION in the trusted comment.
// Usage: update_signer pubkey | update_signer sign FILE OUT VERSION
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "support/minisign_signer.hpp"

int main(int argc, char** argv)
{
    const corvanta::testing::MinisignSigner signer("corvanta end-to-end update test key");
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "pubkey" && argc == 2) {
        std::cout << signer.public_key_line() << "\n";
        return 0;
    }
    if (command != "sign" || argc != 5) {
        std::cerr << "usage: update_signer pubkey | update_signer sign FILE OUT VERSION\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::string comment = std::string("timestamp:0\tversion:") + argv[4];
    std::ofstream(argv[3], std::ios::binary) << signer.sign(content.str(), corvanta::testing::SignatureForm::Prehashed, comment);
    return in ? 0 : 1;
}
