/*
 * Reads a delimited text file for the tabular import window. The constructor adds the file row and
 * a separator box to the head layout. LeseQuelle reads the file and splits it with the chosen
 * separator. LadeEigenes and SpeichereEigenes keep the separator's index under window value 2.
 */
#include "ImportDialogDatei.h"

#include "core/FileTypes.h"
#include "core/Lokalisierung.h"
#include "db/Voreinstellungen.h"
#include "exchange/TextQuelle.h"
#include "widgets/DialogDienst.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

ImportDialogDatei::ImportDialogDatei(QWidget *parent)
    : ImportTabellenFenster(u"DateiImport"_s, ResFensterTitel(), parent)
{
    BaueDateiZeile(FileTypes::NameFilters(u"TextDatei"_s).join(u";;"_s));
    m_trenn = new QComboBox(this);
    // The items come from one localized string split at '\r', so their order fixes the index that
    // Trennzeichen and the stored value use.
    m_trenn->addItems(ResTrennZeichen().split(u'\r'));
    m_trenn->setFixedWidth(117);
    auto *trenn = new QHBoxLayout;
    trenn->addWidget(m_trenn);
    trenn->addWidget(new QLabel(ResTrenn(), this), 1);
    Kopf()->addLayout(trenn);
    // A change by the user marks the preview out of date. Changes the window makes itself while
    // m_buttonAenderung is set, such as LadeEigenes during Oeffne, do not.
    connect(m_trenn, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_buttonAenderung)
            ZeigeVeraltet();
    });
}

QString ImportDialogDatei::ResFensterTitel() { return Lokalisiert("ImportDialogDatei.ResFensterTitel", u"Import from file"_s); }
QString ImportDialogDatei::ResTrennZeichen() { return Lokalisiert("ImportDialogDatei.ResTrennZeichen", u"Semicolon\rComma\rTabulator\rBlank"_s); }
QString ImportDialogDatei::ResTrenn() { return Lokalisiert("ImportDialogDatei.ResTrenn", u"for separation of columns"_s); }

bool ImportDialogDatei::LeseQuelle(const QList<int> &spaltenZuordnung, QList<std::pair<int, QStringList>> &saetze)
{
    if (Datei().isEmpty())
        return false;
    QString text, fehler;
    // Fields right of the last mapped column are counted, not kept.
    const int breite = spaltenZuordnung.isEmpty() ? 0 : *std::max_element(spaltenZuordnung.begin(), spaltenZuordnung.end());
    if (TextQuelle::LeseDatei(Datei(), text, fehler))
        saetze = TextQuelle::Zerlege(text, TextQuelle::Trennzeichen(m_trenn->currentIndex()), &fehler, breite);
    if (!fehler.isEmpty()) {
        // The message names the file above the reason.
        WidgetDienste::Dialoge()->Meldung(this, QMessageBox::Warning, windowTitle(), Datei() + u"\n\n"_s + fehler,
                                          QMessageBox::Ok);
        return false;
    }
    return true;
}

QString ImportDialogDatei::BasisOrdner() const
{
    // The folder of the chosen file, passed to the test and the import as the base folder. It is
    // empty without a file.
    return Datei().isEmpty() ? QString() : QFileInfo(Datei()).absolutePath();
}

void ImportDialogDatei::LadeEigenes()
{
    QString wert;
    // The stored index is clamped to 0..3, the four separators. Text that is not a number gives 0.
    if (GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetFensterWert(Key(), 2, wert))
        m_trenn->setCurrentIndex(std::clamp(wert.toInt(), 0, 3));
}

void ImportDialogDatei::SpeichereEigenes()
{
    if (GlobaleDaten::VorEin)
        GlobaleDaten::VorEin->SetFensterWert(Key(), 2, QString::number(m_trenn->currentIndex()));
}
