/// Takes the input as a document of the weather data centre, and as one of the weather-routing service. What reads
/// must print, read back and print the same; a weather document also with line ends after its markup, as the
/// component's files have them.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xmlbind/document_files.h"
#include "xmlbind/routing_acceptor.h"
#include "xmlbind/weather_acceptor.h"

namespace kestrova {
namespace {

std::string Print(const xmlBBase& root) {
    xmlBStringBuffer buffer;
    root.Print(buffer);
    return std::string(buffer.View());
}

std::unique_ptr<xmlBBase> Read(std::string_view text) {
    xmlBStringContext<std::string> context;
    context.AppendText(text);
    std::unique_ptr<xmlBBase> root = TheWeatherxmlAcceptor.ReadAnyDocument(context);
    if (!root && !context.HasError()) std::abort();  // a failure must say why
    return root;
}

std::unique_ptr<xmlBBase> ReadRouting(std::string_view text) {
    xmlBStringContext<std::string> context;
    context.AppendText(text);
    std::unique_ptr<xmlBBase> root = routing::TheSWRoutingAcceptor.ReadAnyDocument(context);
    if (!root && !context.HasError()) std::abort();
    return root;
}

/// A real too large for a double reads as infinite, which prints as no number.
bool HoldsInfinity(const std::string& printed) {
    for (const char* text : {"inf\"", "nan\"", "inf<", "nan<"}) {
        if (printed.find(text) != std::string::npos) return true;
    }
    return false;
}

void RoundTripRouting(std::string_view input) {
    const std::unique_ptr<xmlBBase> root = ReadRouting(input);
    if (!root) return;
    const std::string printed = Print(*root);
    if (Print(*root->Clone()) != printed) std::abort();
    if (HoldsInfinity(printed)) return;
    const std::unique_ptr<xmlBBase> again = ReadRouting(printed);
    if (!again || again->TypeCode() != root->TypeCode() || Print(*again) != printed) std::abort();
}

/// Removes the prolog of any of the roots, which is kept byte for byte and so gains no line ends.
void DropProlog(xmlBBase& root) {
    switch (root.TypeCode()) {
        case Weather_Sub_Main::kTypeCode: static_cast<Weather_Sub_Main&>(root).SetProlog(std::nullopt); break;
        case Weather_File_Info::kTypeCode: static_cast<Weather_File_Info&>(root).SetProlog(std::nullopt); break;
        case Weather_Req_Main::kTypeCode: static_cast<Weather_Req_Main&>(root).SetProlog(std::nullopt); break;
        case Weather_Req_Main_New::kTypeCode: static_cast<Weather_Req_Main_New&>(root).SetProlog(std::nullopt); break;
        case Weather_Sub_Req_Main::kTypeCode: static_cast<Weather_Sub_Req_Main&>(root).SetProlog(std::nullopt); break;
        case Weather_Cfg_Main::kTypeCode: static_cast<Weather_Cfg_Main&>(root).SetProlog(std::nullopt); break;
        default: std::abort();
    }
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The text steps on their own, in every white-space mode.
    xmlBStringContext<std::string> text;
    text.AppendText(input);
    WeatherxmlAcceptor_::ReadText(text, static_cast<int>(size % 7) - 1, ';', static_cast<int>(size % 3));
    xmlBStringContext<std::string> routingText;
    routingText.AppendText(input);
    routing::SWRoutingAcceptor_::ReadText(routingText, -1, '\0', static_cast<int>(size % 3));

    RoundTripRouting(input);

    const std::unique_ptr<xmlBBase> root = Read(input);
    if (!root) return 0;
    const std::string printed = Print(*root);
    if (Print(*root->Clone()) != printed) std::abort();
    if (HoldsInfinity(printed)) return 0;

    const std::unique_ptr<xmlBBase> again = Read(printed);
    if (!again || again->TypeCode() != root->TypeCode() || Print(*again) != printed) std::abort();

    DropProlog(*again);
    const std::string bare = Print(*again);
    const std::unique_ptr<xmlBBase> broken = Read(BreakLinesAfterMarkup(bare));
    if (!broken || Print(*broken) != bare) std::abort();
    return 0;
}
