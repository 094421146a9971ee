/// Takes the input as a file that the weather download reads: a stored request or a state of the data centre, a
/// description of a downloaded forecast (.winfo), the link's configuration and the data centre's list of files. What
/// reads must write a document that reads back the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "datacentre/download_files.h"
#include "datacentre/link_settings.h"
#include "datacentre/reply_file.h"
#include "datacentre/weather_file_info.h"
#include "datacentre/weather_requests.h"
#include "input_files.h"
#include "platform/files.h"

namespace kestrova {
namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void ReadRequest(std::string text) {
    WeatherRequest request;
    if (!request.ReadXml(text)) return;
    WeatherRequest copy = request;
    std::string printed;
    Require(copy.MakeXml(printed));
    WeatherRequest again;
    Require(again.ReadXml(printed));
    Require(again.Id == copy.Id && again.Products == copy.Products && again.Error == copy.Error &&
            again.Percentage == copy.Percentage && again.State == copy.State);
}

void ReadSubscriptionRequest(std::string text) {
    WeatherSubRequest request;
    if (!request.ReadXml(text)) return;
    std::string printed;
    Require(request.MakeXml(printed));
    WeatherSubRequest again;
    Require(again.ReadXml(printed) && again.Id == request.Id && again.Error == request.Error);
}

void ReadDescription(const std::string& text) {
    WeatherFileInfo info;
    if (!info.ReadXml(text)) return;
    std::string printed;
    Require(info.MakeXml(printed));
    WeatherFileInfo again;
    Require(again.ReadXml(printed));
    Require(again.FileName == info.FileName && again.Name == info.Name && again.Objects == info.Objects);
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    if (const std::optional<QStringList> names = ReadFileList(Input(data, size))) {
        for (const QString& name : *names) {
            if (!IsPlainFileName(name)) std::abort();
        }
    }
    const std::optional<std::string> text = DecodeUnicodeText(Input(data, size));
    if (!text) return 0;
    ReadRequest(*text);
    ReadSubscriptionRequest(*text);
    ReadDescription(*text);
    (void)ReadLinkSettings(*text);
    (void)RequestIdOf(*text);
    return 0;
}
