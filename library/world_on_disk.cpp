// Worlds read from and written to world files on disk: the only part of the
// face that touches the file system.
#include <iostream>

#include "library/built_world.h"
#include "files/output_file.h"
#include "world_file/world_reader.h"

namespace tamrel {

World World::load(const std::string& path, const BuildOptions& options)
{
    std::string text;
    try {
        // A file named "-" is that file, not standard input.
        text = world_file::readWorldText(path == "-" ? "./-" : path, std::cin);
    } catch (const world_file::BadWorld& problem) {
        throw WorldFileError(problem.what());
    } catch (const world_file::UnreadableWorld& problem) {
        throw WorldFileError(problem.what(), problem.reason());
    }
    return fromWorldFileText(text, path, options);
}

void World::save(const std::string& path) const
{
    const std::string text = toWorldFileText();
    output::OutputFile file(path);
    if (file.stream() == nullptr || !file.append(text) || !file.close() || !file.commit()) {
        throw WorldFileError(file.error(), file.reason());
    }
}

} // namespace tamrel
