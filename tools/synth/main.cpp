// catnip-synth: renders sound descriptions (content/audio/*.json) into WAV files.
//   catnip-synth --out FOLDER DESCRIPTION.json...
// Each description becomes FOLDER/<name>.wav. A broken description prints what is wrong, naming
// the file and the field, and the tool exits with 1; wrong arguments exit with 2.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "clip_renderer.h"
#include "description.h"
#include "synth_error.h"
#include "wav_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Written beside the target and renamed over it, so a failed run never leaves half a file.
void WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    // In the same folder, so the rename does not have to cross file systems.
    const std::filesystem::path partial = path.string() + ".partial";
    std::ofstream out(partial, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the one check below covers opening, writing and
    // flushing. It also has to come before the rename, as some platforms refuse to rename an open
    // file.
    out.close();
    if (!out) throw synth::SynthError(partial.string() + ": cannot be written");
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) throw synth::SynthError(path.string() + ": cannot be written: " + error.message());
}

void Render(const std::string& descriptionPath, const std::filesystem::path& folder) {
    const Clock::time_point start = Clock::now();
    const synth::ClipDescription description = synth::LoadDescription(descriptionPath);
    // The lambda lets `bytes` be const although it is made inside a try. LoadDescription stays
    // outside it because its errors already start with the path.
    const std::vector<unsigned char> bytes = [&] {
        try {
            return synth::EncodeWav(synth::RenderClip(description),
                                    synth::EncodingOf(description.kind));
        } catch (const synth::SynthError& e) {
            throw synth::SynthError(descriptionPath + ": " + e.what());
        }
    }();
    // Named by the description's stem alone, so of two inputs with the same stem the later
    // replaces the earlier one's WAV.
    const std::filesystem::path path = folder / (description.name + ".wav");
    WriteFile(path, bytes);
    std::printf("catnip-synth: %s: %.3f s, %.1f KB, rendered in %.0f ms\n", path.string().c_str(),
                description.length, bytes.size() / 1024.0, MillisecondsSince(start));
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder;
    std::vector<std::string> descriptions;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing "--out" with no folder after it counts as a description; if no folder was set
        // before, the usage text follows. When the option is repeated, the last folder wins.
        if (arg == "--out" && i + 1 < argc) {
            folder = argv[++i];
        } else {
            descriptions.push_back(arg);
        }
    }
    if (folder.empty() || descriptions.empty()) {
        std::fprintf(stderr, "Usage: catnip-synth --out FOLDER DESCRIPTION.json...\n");
        return 2;
    }
    const Clock::time_point start = Clock::now();
    try {
        std::filesystem::create_directories(folder);
        // The first failure ends the run: WAVs already written stay, and later descriptions are
        // not tried.
        for (const std::string& description : descriptions) Render(description, folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "catnip-synth: %s\n", e.what());
        return 1;
    }
    // A single clip has already printed its own time in Render.
    if (descriptions.size() > 1) {
        std::printf("catnip-synth: %zu clips rendered in %.0f ms\n", descriptions.size(),
                    MillisecondsSince(start));
    }
    return 0;
}
