// Runs a fuzz target once on every input named on the command line (files, or folders whose
// files are read in name order), as libFuzzer would, without libFuzzer. A failing input
// stops the process; the last "replay:" line names it.
#include "fuzzcheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool runFile(const fs::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", Path.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::fprintf(stderr, "replay: %s (%zu bytes)\n", Path.c_str(), bytes.size());
    // A copy of exactly the input's size, so that a read beyond its end is caught.
    auto* data = new uint8_t[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), data);
    LLVMFuzzerTestOneInput(data, bytes.size());
    delete[] data;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg(argv[i]);
        std::vector<fs::path> files;
        std::error_code error;
        if (fs::is_directory(arg, error)) {
            for (const auto& entry : fs::recursive_directory_iterator(arg, error))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(arg);
        }
        for (const fs::path& file : files) {
            if (!runFile(file))
                return 1;
            ++count;
        }
    }
    std::fprintf(stderr, "replay: %d inputs, no failure\n", count);
    // An empty corpus means a wrong path, not a passing run.
    return count > 0 ? 0 : 1;
}
