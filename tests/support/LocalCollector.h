#pragma once
// scripts/collector for the tests: started on a free port of 127.0.0.1 with its store in a folder of
// the test's, and stopped when the test ends.
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace collectortest {

// Reads a JSON-lines file; a missing file reads as no lines.
inline std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// A port of 127.0.0.1 that nothing listens on (bound and let go at once).
inline int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class LocalCollector {
public:
    // `options`: more of scripts/collector's options, such as {"--message", "TEXT"}.
    explicit LocalCollector(std::filesystem::path store, std::vector<std::string> options = {})
        : store_(std::move(store)) {
        const std::filesystem::path portFile = store_ / "port";
        std::filesystem::create_directories(store_);
        std::vector<std::string> arguments = {"python3",
                                              std::string(PACKLINE_SOURCE_DIR) + "/scripts/collector",
                                              "0",
                                              "--store",
                                              store_.string(),
                                              "--port-file",
                                              portFile.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        pid_ = processtest::Spawn("/usr/bin/python3", arguments);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pid_ > 0 && !std::filesystem::exists(portFile) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        port_ = std::atoi(storagetest::ReadText(portFile).c_str());
    }
    ~LocalCollector() {
        if (pid_ > 0) processtest::KillAndWait(pid_);
    }
    LocalCollector(const LocalCollector&) = delete;
    LocalCollector& operator=(const LocalCollector&) = delete;

    bool Listening() const { return port_ > 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Every event kept, once each, in the order received.
    std::vector<nlohmann::json> Events() const { return ReadLines(store_ / "events.jsonl"); }
    // Every request: {"key": the key header or null, "events": N, "new": K, "duplicates": D}.
    std::vector<nlohmann::json> Requests() const { return ReadLines(store_ / "requests.jsonl"); }

private:
    std::filesystem::path store_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace collectortest
