// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a program and its baseline in turn, pair after pair, and prints the median wall time (from
// the fork to the end of the process) and the median peak resident memory of each, with their
// ratios. Usage: genolys_bench_pairs RUNS LABEL PROGRAM BASELINE [NAME]; with a NAME, the program
// is a part of Genolys measured for information, printed under that name and judged by no goal.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <vector>

namespace {

struct Run {
    double ms = 0;
    double peakMiB = 0;
};

// One run of `program`, its output discarded; false if it did not end cleanly.
bool runOnce(const char *program, Run &out)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    const auto end = std::chrono::steady_clock::now();
    out.ms = std::chrono::duration<double, std::milli>(end - start).count();
    out.peakMiB = double(usage.ru_maxrss) / 1024.0; // kibibytes on Linux
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s RUNS LABEL PROGRAM BASELINE [NAME]\n", argv[0]);
        return 2;
    }
    const bool part = argc == 6;
    const std::string name = part ? argv[5] : "genolys";
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string label = argv[2];
    const char *program = argv[3], *baseline = argv[4];

    // One pair first, uncounted, so that both start from warm file caches.
    Run warm;
    if (!runOnce(baseline, warm) || !runOnce(program, warm)) {
        std::fprintf(stderr, "%s: a program did not start and paint cleanly\n", label.c_str());
        return 1;
    }
    std::vector<double> msP, msB, memP, memB, pairRatios;
    for (int i = 0; i < runs; ++i) {
        Run b, p;
        // Alternate which one goes first, so that neither always follows the other.
        const bool ok = (i % 2) ? (runOnce(program, p) && runOnce(baseline, b))
                                : (runOnce(baseline, b) && runOnce(program, p));
        if (!ok) {
            std::fprintf(stderr, "%s: run %d failed\n", label.c_str(), i + 1);
            return 1;
        }
        msP.push_back(p.ms);
        msB.push_back(b.ms);
        memP.push_back(p.peakMiB);
        memB.push_back(b.peakMiB);
        pairRatios.push_back(p.ms / b.ms);
    }
    const double tP = median(msP), tB = median(msB), mP = median(memP), mB = median(memB);
    const double timeRatio = tP / tB, memRatio = mP / mB;
    auto verdict = [&](double ratio, double goal) {
        char text[64];
        std::snprintf(text, sizeof text, "goal <= %.1f  %s", goal, ratio <= goal ? "met" : "NOT MET");
        return std::string(part ? "(no goal)" : text);
    };
    const double paired = median(pairRatios);
    std::printf("start-up %-9s %-24s %8.1f ms   baseline %6.1f ms   ratio %5.2f   %s   (ratio of medians %.2f)\n",
                label.c_str(), name.c_str(), tP, tB, paired, verdict(paired, 1.5).c_str(), timeRatio);
    std::printf("memory   %-9s %-24s %8.1f MiB  baseline %6.1f MiB  ratio %5.2f   %s   (peak resident)\n",
                label.c_str(), name.c_str(), mP, mB, memRatio, verdict(memRatio, 1.30).c_str());
    return 0;
}
