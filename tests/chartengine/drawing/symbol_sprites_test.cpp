#include "chartengine/render/symbol_sprites.h"

#include <thread>

#include "support/test_support.h"

namespace kestrova {
namespace {

// Every renderer paints from the one library. The first painting of a symbol must neither hang, nor crash, nor come
// out differently when three views paint it at once; before paths were copied it soon hung inside Qt's stroker.
TEST(SymbolSpritesTest, ThreeThreadsMayPaintTheSameNewSymbolsAtOnce) {
    constexpr int kRounds = 40;
    constexpr int kThreads = 3;
    constexpr double kMagnification = 1.25;
    const QString source = ReadEngineResource("symbols.txt");
    std::vector<std::string> names;
    for (const QStringList& words : SplitIntoWords(source)) {
        if (words[0] == u"symbol") names.push_back(words[1].toStdString());
    }
    ASSERT_GT(names.size(), 100U);
    const Palette palette = BuiltInPalette(Presentation::kS52, PaletteIndex::kDay);
    const auto paint_all = [&](const SymbolLibrary& library) {
        SymbolSprites sprites;
        sprites.Prepare(palette, kMagnification);
        std::vector<QImage> images;
        for (const std::string& name : names) images.push_back(sprites.SpriteOf(*library.FindSymbol(name)).image);
        return images;
    };
    const std::vector<QImage> alone = paint_all(SymbolLibrary(source));

    for (int round = 0; round < kRounds; ++round) {
        // A new library each round, so that none of its paths has been painted before.
        const SymbolLibrary library(source);
        std::vector<std::vector<QImage>> together(kThreads);
        {
            std::vector<std::jthread> threads;
            for (auto& images : together) threads.emplace_back([&] { images = paint_all(library); });
        }
        for (const auto& images : together) ASSERT_TRUE(images == alone) << "round " << round;
    }
}

}  // namespace
}  // namespace kestrova
