/*
 * Builds the fixed-size link dialog: three labelled text fields, OK and Cancel, read back through
 * GetWerte after exec. The title field follows the address through textChanged, comparing against
 * the last proposal it set. OK copies the fields into the m_diag members and sets m_diagOK before
 * accepting. Cancel leaves them empty and false, so GetWerte returns only what OK saved.
 */
#include "URLEingabe.h"

#include "EditorFelder.h"

#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

QString URLEingabe::ResFenstertitel() { return Lokalisiert("URLEingabe.ResFenstertitel", u"Enter URL"_s); }
QString URLEingabe::ResURLDP() { return Lokalisiert("URLEingabe.ResURLDP", u"URL:"_s); }

URLEingabe::URLEingabe(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"URLEingabe"_s);
    setWindowTitle(ResFenstertitel());
    setFixedSize(445, 171);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));
    // Lays out one row: the label at x 20, set 2 px lower than its field at x 85; only the title
    // field gets spell checking.
    auto zeile = [this](const QString &label, const QString &name, int oben, bool rechtschreibung) {
        (new QLabel(label, this))->setGeometry(20, oben + 2, 60, 20);
        QLineEdit *feld = NeuesTextfeld(this, name, 250, rechtschreibung);
        feld->setGeometry(85, oben, 340, 22);
        return feld;
    };
    m_titel = zeile(Resourcen::ResTitelDP(), u"Titel"_s, 20, true);
    m_url = zeile(ResURLDP(), u"URL"_s, 54, false);
    m_text = zeile(Resourcen::ResTextDP(), u"Text"_s, 88, false);
    const auto knoepfe = DialogHilfsroutinen::NeueOkAbbrechen(this, {340, 132, 85, 22}, {245, 132, 85, 22},
                                                              u"Abbrechen"_s);
    m_ok = knoepfe.ok;
    m_abbrechen = knoepfe.abbrechen;
    setTabOrder(m_titel, m_url);
    setTabOrder(m_url, m_text);
    // The host name is a proposal: it fills the title while the title is
    // empty or still the last proposal, never over what the user typed.
    connect(m_url, &QLineEdit::textChanged, this, [this](const QString &adresse) {
        // Skips when the user has typed a title of their own: e.g. "Home" is neither empty nor the
        // last proposal, so the address no longer changes it.
        if (!m_titel->text().isEmpty() && m_titel->text() != m_vorschlag)
            return;
        QString titel;
        StringUtils::URL2Titel(adresse, titel);
        m_vorschlag = titel;
        m_titel->setText(titel);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_diagTitel = m_titel->text();
        m_diagURL = m_url->text();
        m_diagText = m_text->text();
        m_diagOK = true;
        accept();
    });
    DialogHilfsroutinen::DialogPrepare(this, m_ok, m_abbrechen);
    // Focus starts in the address field, although the tab order begins at the title.
    m_url->setFocus();
}

bool URLEingabe::GetWerte(QString &titel, QString &url, QString &text) const
{
    titel = m_diagTitel;
    url = m_diagURL;
    text = m_diagText;
    return m_diagOK;
}
