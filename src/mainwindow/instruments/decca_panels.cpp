/*
 * Builds the panel of the three Decca readings and the panel that sets the chain and the lane
 * corrections. The settings are the store in between: the boxes and the chain list write into
 * them, and ApplyChain reads them back, hands them to the converter and signals the change.
 * Pattern index 0, 1, 2 means red, green, purple in the names, colours, labels and corrections
 * alike, so those arrays must keep one order.
 */
#include "mainwindow/instruments/decca_panels.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "core/settings/settings.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr const char* kPatternNames[] = {"Red", "Green", "Purple"};
constexpr ColourRole kPatternColours[] = {ColourRole::kRed, ColourRole::kGreen, ColourRole::kMagenta};
constexpr double kHundredths = 0.01;

// Pointers into the settings themselves, in pattern order, so that one index serves to read and to
// write a correction. They must not outlive the settings.
std::array<int*, 3> Corrections(Settings& settings) {
    return {&settings.DeccaCorrectionRed, &settings.DeccaCorrectionGreen, &settings.DeccaCorrectionPurple};
}

}  // namespace

LoranPanel::LoranPanel(PanelHost& host) : FloatingPanel(host, "LoranPanel") {
    auto* grid = new QGridLayout;
    for (int pattern = 0; pattern < 3; ++pattern) {
        QLabel* caption = MakeCaption(QString("txLnName%1").arg(pattern + 2), kPatternNames[pattern]);
        SetTextColour(caption, kPatternColours[pattern]);
        values_[pattern] = MakeLabel(QString("txLnVal%1").arg(pattern + 2), {}, TextStyle::kValue);
        // Room for a wide reading is reserved here, so that the column does not jump as the
        // figures change.
        values_[pattern]->setMinimumWidth(values_[pattern]->fontMetrics().horizontalAdvance("  0A 000.00  "));
        grid->addWidget(caption, pattern, 0);
        grid->addWidget(values_[pattern], pattern, 1);
    }
    grid->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
    setLayout(grid);
    ShowReading(DeccaZones({}));
}

void LoranPanel::ShowReading(const DeccaPos& reading) {
    for (int pattern = 0; pattern < 3; ++pattern) values_[pattern]->setText(reading.Text(pattern));
}

ChainPanel::ChainPanel(PanelHost& host, DeccaConverter& converter, Settings& settings)
    : FloatingPanel(host, "ChainPanel"),
      converter_(converter),
      settings_(settings),
      cmbLoran(MakeComboBox("cmbLoran", {}, "The Decca chain")),
      btnChainOk(MakeButton("btnChainOk", "OK")) {
    auto* form = new QGridLayout;
    form->addWidget(MakeCaption("txChain", "Chain"), 0, 0);
    form->addWidget(cmbLoran, 0, 1);
    const char* names[] = {"csRedCorr", "csGreenCorr", "csPurpleCorr"};
    for (int pattern = 0; pattern < 3; ++pattern) {
        auto* box = Named<QSpinBox>(names[pattern]);
        box->setRange(-32768, 32767);
        box->setToolTip("Correction, hundredths of a lane");
        corrections_[pattern] = box;
        QLabel* caption = MakeCaption(QString(names[pattern]) + "Caption", kPatternNames[pattern]);
        SetTextColour(caption, kPatternColours[pattern]);
        form->addWidget(caption, pattern + 1, 0);
        form->addWidget(box, pattern + 1, 1);
        // An edited value goes straight into the settings but reaches the converter only with the
        // next ApplyChain, through OK or a choice in the chain list.
        connect(box, &QSpinBox::valueChanged, this,
                [this, pattern](int value) { *Corrections(settings_)[pattern] = value; });
    }
    form->addWidget(btnChainOk, 4, 1, Qt::AlignRight);
    form->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    setLayout(form);
    for (const DeccaChain& chain : converter_.Chains()) cmbLoran->addItem(chain.name);
    // This signal comes from the operator's choice only; filling the list or setting its index
    // from code does not trigger it.
    connect(cmbLoran, &QComboBox::activated, this, &ChainPanel::cmbLoranChange);
    connect(btnChainOk, &QPushButton::clicked, this, [this] {
        cmbLoranChange();
        hide();
    });
}

void ChainPanel::ApplyChain() {
    // The settings keep the chain's place in the table, not its number.
    if (!converter_.SelectChainAt(settings_.DeccaChainIndex)) return;
    const DeccaChain& chain = *converter_.Selected();
    // The converter is given lanes: a box at -150 arrives as -1.5.
    converter_.SetCorrections(chain.number, settings_.DeccaCorrectionRed * kHundredths,
                              settings_.DeccaCorrectionGreen * kHundredths,
                              settings_.DeccaCorrectionPurple * kHundredths);
    Q_EMIT ChainChanged();
}

void ChainPanel::ckDeccaPosClick(bool checked) {
    if (checked) {
        ApplyChain();
        const QSignalBlocker blocker(cmbLoran);
        cmbLoran->setCurrentIndex(settings_.DeccaChainIndex);
        const std::array<int*, 3> stored = Corrections(settings_);
        for (int pattern = 0; pattern < 3; ++pattern) {
            // Unblocked, a stored value beyond the box's range, say 40000, would be clipped to
            // 32767 and written back over the setting.
            const QSignalBlocker box_blocker(corrections_[pattern]);
            corrections_[pattern]->setValue(*stored[pattern]);
        }
        show();
        // The pointer is put on OK, 10 pixels from its left edge and halfway down, so that a
        // single click confirms the chain. This follows show(), when the button has its place on
        // the screen.
        QCursor::setPos(btnChainOk->mapToGlobal(QPoint(10, btnChainOk->height() / 2)));
    }
    settings_.DeccaEnabled = checked;
    Q_EMIT ReadoutSwitched(checked);
}

void ChainPanel::cmbLoranChange() {
    if (!settings_.DeccaEnabled) return;
    // An empty list has the index -1, which is stored as 0.
    settings_.DeccaChainIndex = std::max(cmbLoran->currentIndex(), 0);
    ApplyChain();
}

}  // namespace kestrova
