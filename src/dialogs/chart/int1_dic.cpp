/*
 * Builds a catalogue of chart symbols from the engine's symbols.txt and shows it as a tab of icons
 * for each group. ChartSymbolGroups reads the headings and names and keeps the symbols that the
 * built-in library knows; the constructor makes the lists with their texts but no icons.
 * PaintSymbols adds the icons later, in the palette of the moment. It finds each item by its
 * index, so tabs and rows must keep the order of groups_.
 */
#include "dialogs/chart/int1_dic.h"

#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

#include "chartengine/portrayal/symbol_library.h"
#include "chartengine/render/symbol_sprites.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kIconSize = 48;
constexpr QSize kCellSize(150, 92);
/// Symbols are drawn larger than on the chart, so that their detail can be made out.
constexpr double kMagnification = 2;

/// How the library's names begin, and what that means.
constexpr std::pair<const char*, const char*> kNamePrefixes[] = {
    {"top-", "Topmark: "},
    {"simple-", "Simplified: "},
    {"buoy-", "Buoy: "},
    {"beacon-", "Beacon: "},
    {"light-", "Light: "},
    {"rock-", "Rock: "},
    {"wreck-", "Wreck: "},
    {"danger-", "Danger: "},
    {"obstruction-", "Obstruction: "},
    {"confidence-", "Zone of confidence: "},
};

// The first matching prefix is put into words and the remaining hyphens become spaces:
// "buoy-can-red" gives "Buoy: can red". Without a known prefix only the first letter is raised, so
// "anchor-area" gives "Anchor area".
QString MeaningOf(const QString& name) {
    QString lead;
    QString rest = name;
    for (const auto& [prefix, words] : kNamePrefixes) {
        const QLatin1String start(prefix);
        // A name that consists of the prefix alone is passed over, or nothing would follow the
        // colon.
        if (!name.startsWith(start) || name.size() == start.size()) continue;
        lead = words;
        rest = name.mid(start.size());
        break;
    }
    rest.replace('-', ' ');
    if (lead.isEmpty() && !rest.isEmpty()) rest[0] = rest[0].toUpper();
    return lead + rest;
}

QPixmap IconOf(const Symbol& symbol, SymbolSprites& sprites, const Palette& palette) {
    QPixmap icon(kIconSize, kIconSize);
    // A new pixmap has undefined contents until it is filled.
    icon.fill(QColor(palette[ColourToken::DEPDW]));
    const Sprite& sprite = sprites.SpriteOf(symbol);
    QPainter painter(&icon);
    const QPoint pivot(kIconSize / 2, kIconSize / 2);
    // A symbol larger than the square is shown whole, smaller.
    const double fit =
        std::min(1.0, static_cast<double>(kIconSize - 4) / std::max(sprite.box.width(), sprite.box.height()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Puts the middle of the sprite's box, not its origin, on the middle of the icon. With the box
    // centred on (10, 0) and a fit of 0.5 the shift is (19, 24), and scaling brings the centre to
    // (24, 24). The shift has to precede the scaling, or it would be scaled too.
    painter.translate(pivot - sprite.box.center() * fit);
    painter.scale(fit, fit);
    painter.drawImage(sprite.box.topLeft(), sprite.image);
    return icon;
}

}  // namespace

std::vector<DictionaryGroup> ChartSymbolGroups() {
    // What follows a colon in a heading is a note for whoever draws the symbols.
    static const QRegularExpression heading("^# -+ ([^:]+)");
    std::vector<DictionaryGroup> groups;
    // The group of area patterns also holds the pieces that they are made of, which the chart never shows alone.
    std::vector<bool> of_patterns;
    for (const QString& line : ReadEngineResource("symbols.txt").split('\n')) {
        if (const QRegularExpressionMatch match = heading.match(line.trimmed()); match.hasMatch()) {
            groups.push_back({match.captured(1).trimmed(), {}});
            // Grows together with groups, so that one index serves both.
            of_patterns.push_back(false);
            continue;
        }
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        // A symbol ahead of the first heading has no group to go into and is ignored.
        if (words.size() < 2 || words[0] != u"symbol" || groups.empty()) continue;
        const Symbol* symbol = SymbolLibrary::BuiltIn().FindSymbol(words[1].toStdString());
        // Names that the library does not know are dropped here, which is why PaintSymbols can use
        // what it finds without a test.
        if (!symbol) continue;
        // One symbol with a spacing is enough to have the whole group left out below.
        if (!symbol->spacing.isEmpty()) of_patterns.back() = true;
        groups.back().symbols.push_back({words[1], MeaningOf(words[1])});
    }
    // Runs from the back, because erasing moves the later groups down: the indices still to come
    // then keep matching of_patterns. Three groups are visited as 2, 1, 0, and none at all is fine
    // too.
    for (std::size_t n = groups.size(); n-- > 0;) {
        if (of_patterns[n] || groups[n].symbols.empty()) groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return groups;
}

TInt1Dic::TInt1Dic(PanelHost& host, std::function<Palette()> palette)
    : FloatingWindow(host, "Int1Dic", "Chart symbols"),
      palette_(std::move(palette)),
      groups_(ChartSymbolGroups()),
      tabs_(Named<QTabWidget>("tabSymbolGroups")) {
    for (const DictionaryGroup& group : groups_) {
        auto* list = Named<QListWidget>("lvSymbols");
        list->setViewMode(QListView::IconMode);
        // In icon mode items can be dragged by default; this holds them in their places.
        list->setMovement(QListView::Static);
        list->setResizeMode(QListView::Adjust);
        list->setWordWrap(true);
        list->setIconSize({kIconSize, kIconSize});
        list->setGridSize(kCellSize);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        for (const DictionarySymbol& symbol : group.symbols) {
            // Given the list as parent, the item appends itself, so its row equals its index in
            // group.symbols.
            auto* item = new QListWidgetItem(symbol.meaning, list);
            item->setToolTip(symbol.name);
        }
        tabs_->addTab(list, group.heading);
    }
    // Room for six cells across and four down, 924 by 408 pixels in all.
    tabs_->setMinimumSize(6 * kCellSize.width() + 24, 4 * kCellSize.height() + 40);
    // In the narrow face, as on the side panel, every heading is in sight beside the others from 1280 pixels up.
    tabs_->tabBar()->setFont(FontOf(TextStyle::kCaption));
    tabs_->setUsesScrollButtons(false);

    QPushButton* close = MakeButton("btnClose", "Close");
    SetDefaultButton(close);
    Body()->addLayout(Column({tabs_, ButtonRow({close})}));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(this, &FloatingPanel::Shown, this, &TInt1Dic::PaintSymbols);
}

void TInt1Dic::PaintSymbols() {
    const Palette palette = palette_();
    // Spares the drawing when the colours are unchanged. painted_ is empty at first and then
    // equals no palette, so the first showing always draws.
    if (painted_ == palette) return;
    painted_ = palette;
    SymbolSprites sprites;
    sprites.Prepare(palette, kMagnification);
    for (std::size_t tab = 0; tab < groups_.size(); ++tab) {
        // The cast holds because the constructor adds nothing but list widgets as tabs.
        auto* list = static_cast<QListWidget*>(tabs_->widget(static_cast<int>(tab)));
        for (std::size_t row = 0; row < groups_[tab].symbols.size(); ++row) {
            const Symbol* symbol = SymbolLibrary::BuiltIn().FindSymbol(groups_[tab].symbols[row].name.toStdString());
            list->item(static_cast<int>(row))->setIcon(IconOf(*symbol, sprites, palette));
        }
    }
}

}  // namespace kestrova
