/*
 * Builds the note dialog with a fixed size and layout, and hands its values back only through OK.
 * The OK handler copies the title, plain text and RTF into the m_diag members and sets m_diagOK
 * before accept. After Cancel, GetWerte therefore returns false and empty texts, whatever was
 * typed. SetWerte only presets the visible fields.
 */
#include "NotizBearbeiten.h"

#include "EditorFelder.h"

#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/StyleContainer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

QString NotizBearbeiten::ResFenstertitel() { return Lokalisiert("NotizBearbeiten.ResFenstertitel", u"Notice"_s); }

NotizBearbeiten::NotizBearbeiten(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"NotizBearbeiten"_s);
    setWindowTitle(ResFenstertitel());
    setFixedSize(591, 297);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));
    (new QLabel(Resourcen::ResTitelDP(), this))->setGeometry(20, 22, 60, 20);
    m_titel = NeuesTextfeld(this, u"Titel"_s, 250, true);
    m_titel->setGeometry(85, 20, 486, 22);
    m_text = new StilText(this, 2048);
    m_text->Stile()->move(20, 52);
    (new QLabel(Resourcen::ResTextDP(), this))->setGeometry(20, 76, 60, 18);
    m_text->Bereich()->setGeometry(20, 94, 551, 160);
    const auto knoepfe = DialogHilfsroutinen::NeueOkAbbrechen(this, {486, 262, 85, 22}, {391, 262, 85, 22},
                                                              u"Abbrechen"_s);
    m_ok = knoepfe.ok;
    m_abbrechen = knoepfe.abbrechen;
    setTabOrder(m_titel, m_text->Bereich());
    // The snapshot is taken only here, so texts edited and then cancelled are never returned.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_diagTitel = m_titel->text();
        m_diagPlainText = m_text->Plain();
        m_diagStyledText = m_text->Rtf();
        m_diagOK = true;
        accept();
    });
    DialogHilfsroutinen::DialogPrepare(this, m_ok, m_abbrechen);
    m_text->Binde();
    m_titel->setFocus();
}

void NotizBearbeiten::SetWerte(const QString &titel, const QString &plainText, const QString &styledText)
{
    m_titel->setText(titel);
    m_text->Lade(plainText, styledText);
}

bool NotizBearbeiten::GetWerte(QString &titel, QString &plainText, QString &styledText) const
{
    titel = m_diagTitel;
    plainText = m_diagPlainText;
    styledText = m_diagStyledText;
    return m_diagOK;
}
