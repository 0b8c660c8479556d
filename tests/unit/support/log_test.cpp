/*
 * Sends lines through the process-wide log and checks where they land: in a file, in a capture or
 * on a chosen descriptor. Both tests redirect a sink that outlives them, so each one sets it back
 * before it ends.
 */
#include "support/log.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace corvanta;

TEST(Log, RecordReachesFileSinkAndCapture)
{
    // The process id keeps test runs in parallel out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("corvanta-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto file = folder / "corvanta.log";
    log::set_file(file);
    {
        log::Capture capture;
        log::write(log::Level::warning, log::Stream::none, "first line");
        log::note("second line");
        EXPECT_EQ(capture.lines(), (std::vector<std::string> { "first line", "second line" }));
        EXPECT_TRUE(capture.contains("second"));
    }
    // Clearing the file sink before the next note lets the check below prove that a later line no
    // longer reaches the file.
    log::set_file(std::nullopt);
    log::note("not in the file");

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto content = text.str();
    EXPECT_NE(content.find("\tWARN\tfirst line\n"), std::string::npos);
    EXPECT_NE(content.find("\tINFO\tsecond line\n"), std::string::npos);
    EXPECT_EQ(content.find("not in the file"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(Log, OutLinesGoToTheChosenDescriptor)
{
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    log::set_out_descriptor(pipe_ends[1]);
    // One short line fits in the pipe's buffer, so writing it before anyone reads does not block.
    log::out("to the pipe");
    log::set_out_descriptor(STDOUT_FILENO);
    ::close(pipe_ends[1]);
    char buffer[64] {};
    auto length = ::read(pipe_ends[0], buffer, sizeof buffer - 1);
    ::close(pipe_ends[0]);
    EXPECT_EQ(std::string(buffer, size_t(length)), "to the pipe\n");
}
