/// Takes the input as a reply file of the e-mail path, which the operator loads from wherever it came.

#include <cstdint>
#include <cstdlib>

#include "datacentre/reply_file.h"
#include "input_files.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    const QString path = ScratchFolder("reply_file").filePath("reply.jwp");
    WriteFile(path, Input(data, size));
    const std::optional<ReplyFile> reply = ReadReplyFile(path);
    if (!reply) return 0;
    // What a reply offers must be safe to store under its name.
    if (reply->request_id.isEmpty()) std::abort();
    for (const ReplyFile::Delivered& file : reply->files) {
        if (!IsPlainFileName(file.name)) std::abort();
    }
    return 0;
}
