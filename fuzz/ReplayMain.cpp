// The entry point of a fuzz target in an ordinary build: every input file
// named (or found in a named folder) is handed to the target once, in name
// order. It lets every build, with any compiler, keep trying the seeds and
// every input that once found a fault; fuzzing itself needs libFuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path &named, std::error_code &error)
{
    std::vector<std::filesystem::path> inputs;
    if (!std::filesystem::is_directory(named, error)) {
        if (!error)
            inputs.push_back(named);
        return inputs;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(named, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            inputs.push_back(it->path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    std::size_t ran = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        const std::vector<std::filesystem::path> inputs = inputsOf(argv[i], error);
        if (error) {
            std::fprintf(stderr, "cannot read %s: %s\n", argv[i], error.message().c_str());
            return 2;
        }
        for (const std::filesystem::path &input : inputs) {
            std::ifstream file(input, std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            if (!file.good() && !file.eof()) {
                std::fprintf(stderr, "cannot read %s\n", input.c_str());
                return 2;
            }
            // Printed before the run, so a crash names its input.
            std::fprintf(stderr, "running %s\n", input.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
            ++ran;
        }
    }
    std::fprintf(stderr, "ran %zu inputs\n", ran);
    return ran == 0 ? 1 : 0;
}
