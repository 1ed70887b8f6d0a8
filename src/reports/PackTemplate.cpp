// Build tool: packs the readable XML parts of the report template into a .docx package.
//     tessera-pack-template OUTPUT SOURCE_FOLDER PART...
// The parts are stored under their paths relative to SOURCE_FOLDER, in the order given
// ("[Content_Types].xml" first, as word processors expect).
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

int fail(const std::string &what)
{
    std::fprintf(stderr, "tessera-pack-template: %s\n", what.c_str());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4)
        return fail("usage: tessera-pack-template OUTPUT SOURCE_FOLDER PART...");
    const std::filesystem::path output = argv[1];
    const std::filesystem::path source = argv[2];
    std::error_code ignored;
    std::filesystem::remove(output, ignored);

    int error = 0;
    zip_t *archive = zip_open(output.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        const std::string message = output.string() + ": " + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return fail(message);
    }
    for (int i = 3; i < argc; ++i) {
        const std::string part = argv[i];
        const std::filesystem::path file = source / part;
        if (!std::filesystem::is_regular_file(file)) {
            zip_discard(archive);
            return fail("cannot read " + file.string());
        }
        zip_source_t *data = zip_source_file(archive, file.c_str(), 0, -1);
        if (!data) {
            const std::string message = file.string() + ": " + zip_strerror(archive);
            zip_discard(archive);
            return fail(message);
        }
        const zip_int64_t index = zip_file_add(archive, part.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(data);
            const std::string message = part + ": " + zip_strerror(archive);
            zip_discard(archive);
            return fail(message);
        }
        // A fixed time, so that the same parts always give the same package.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);
    }
    if (zip_close(archive) != 0) {
        const std::string message = output.string() + ": " + zip_strerror(archive);
        zip_discard(archive);
        return fail(message);
    }
    return 0;
}
