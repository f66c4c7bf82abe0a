// The setup dialog's controls carry the identifiers 1001..1005 as object names.
#include "demo/shell/setup_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace lantern {

// Every widget and the layout take the dialog as parent, so Qt deletes them with it; Options must
// be read while the dialog still exists.
SetupDialog::SetupDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("The Lantern - Setup"));

    m_resolution = new QComboBox(this);
    m_resolution->setObjectName(QStringLiteral("1001"));
    for (const Resolution& size : kResolutions) {
        m_resolution->addItem(QString::asprintf("%d * %d", size.width, size.height));
    }
    // Selects the row whose width is 640, index 3, matching the DemoOptions default; with no match
    // the combo box keeps its first row.
    for (int row = 0; row < static_cast<int>(kResolutions.size()); ++row) {
        if (kResolutions[row].width == 640) {
            m_resolution->setCurrentIndex(row);
        }
    }

    m_fullScreen = new QCheckBox(QStringLiteral("Full screen"), this);
    m_fullScreen->setObjectName(QStringLiteral("1002"));
    m_fullScreen->setChecked(true);

    m_music = new QCheckBox(QStringLiteral("Music"), this);
    m_music->setObjectName(QStringLiteral("1003"));
    m_music->setChecked(true);

    m_quality = new QComboBox(this);
    m_quality->setObjectName(QStringLiteral("1004"));
    m_quality->addItems({QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High")});
    // Index 2 is "High", the same as the DemoOptions default; the list is disabled, so that choice
    // stays.
    m_quality->setCurrentIndex(2);
    m_quality->setEnabled(false);

    // Meaningful in windowed mode only, so it starts cleared and disabled beside the ticked
    // full-screen box, as the click rule would leave it.
    m_centredOnTop = new QCheckBox(QStringLiteral("Centre window, stay on top"), this);
    m_centredOnTop->setObjectName(QStringLiteral("1005"));
    m_centredOnTop->setChecked(false);
    m_centredOnTop->setEnabled(false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // clicked fires only on user clicks, not on the setChecked calls above, so the constructor
    // sets the centring box's state itself.
    connect(m_fullScreen, &QCheckBox::clicked, this, &SetupDialog::OnFullScreenClicked);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Resolution"), m_resolution);
    form->addRow(QString(), m_fullScreen);
    form->addRow(QString(), m_centredOnTop);
    form->addRow(QString(), m_music);
    form->addRow(QStringLiteral("Quality"), m_quality);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Ticking full screen clears and disables centring; unticking only enables it, and it stays
// cleared because the earlier tick cleared it.
void SetupDialog::OnFullScreenClicked() {
    if (m_fullScreen->isChecked()) {
        m_centredOnTop->setChecked(false);
        m_centredOnTop->setEnabled(false);
    } else {
        m_centredOnTop->setEnabled(true);
    }
}

DemoOptions SetupDialog::Options() const {
    DemoOptions options;
    options.resolutionIndex = m_resolution->currentIndex();
    // Full screen needs exactly Checked, while music counts any state other than Unchecked as on.
    options.fullScreen = m_fullScreen->checkState() == Qt::Checked;
    options.musicOn = m_music->checkState() != Qt::Unchecked;
    options.qualityIndex = m_quality->currentIndex();
    options.centredOnTop = m_centredOnTop->checkState() == Qt::Checked;
    return options;
}

std::optional<DemoOptions> RunSetupDialog() {
    SetupDialog dialog;
    // Cancel, Escape or closing the window all give Rejected, so no options are returned and no
    // demo runs.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Options();
}

} // namespace lantern
