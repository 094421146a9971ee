/// Takes the input as the two files of the weather download that the console reads and the data centre writes: the
/// communication settings (configuration.xml) and the saved subscription. Settings that read must save a document
/// that reads back to the same settings and saves the same again.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "datacentre/download_config.h"
#include "datacentre/weather_sub.h"
#include "input_files.h"

namespace kestrova {
namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void ReadConfiguration(const std::string& text, int sdk_version) {
    WeatherDLConfig config;
    config.SdkVersion = sdk_version;
    if (!config.LoadFromXml(text)) return;
    Require(config.Loaded);
    std::string saved;
    Require(config.SaveToXml(saved));
    WeatherDLConfig again;
    again.SdkVersion = sdk_version;
    Require(again.LoadFromXml(saved));
    Require(again.ProtocolType == config.ProtocolType && again.Timeout == config.Timeout &&
            again.HTTPProxyType == config.HTTPProxyType && again.HTTPProxyServer == config.HTTPProxyServer &&
            again.HTTPProxyPassword == config.HTTPProxyPassword && again.SendPath == config.SendPath);
    std::string twice;
    Require(again.SaveToXml(twice) && twice == saved);
}

void ReadSubscription(const QByteArray& bytes) {
    const QString path = ScratchFolder("download_settings").filePath("Subscription.xml");
    WriteFile(path, bytes);
    WeatherSub subscription;
    if (!subscription.LoadFromFile(path)) return;
    Require(subscription.Loaded && subscription.ProductOrder.size() == subscription.Products.size());
    for (const auto& [id, product] : subscription.Products) {
        Require(product.Id == id && !product.Objects.contains(16) && !product.Objects.contains(17));
    }
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    const QByteArray bytes = Input(data, size);
    ReadSubscription(bytes);
    const std::string text = bytes.toStdString();
    ReadConfiguration(text, kSecondConfigurationLayout - 1);
    ReadConfiguration(text, kSecondConfigurationLayout);
    return 0;
}
