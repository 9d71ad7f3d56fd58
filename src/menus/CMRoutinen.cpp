/*
 * Builds and shows the context menus for text fields, pictures, lists and plain windows. Each
 * entry carries an integer tag in its action data, and Zeige returns the tag of the chosen entry,
 * or 0, for the caller to act on. The standard entries are the menu bar's own actions, added from
 * HauptMenue under the switches in Einstellungen. SetzeAuswahl can replace how an entry is chosen,
 * which is otherwise by menu.exec.
 */
#include "CMRoutinen.h"

#include "HauptMenue.h"
#include "MenueTexte.h"

#include "core/Lokalisierung.h"
#include "core/Resourcen.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace CMRoutinen {

namespace {

// One hook for the whole program; empty until SetzeAuswahl, which makes Zeige fall back to
// menu.exec.
Auswahl &AktuelleAuswahl()
{
    static Auswahl auswahl;
    return auswahl;
}

// An empty menu is not shown; 0 stands for nothing chosen and also for an action without integer
// data.
int Zeige(QMenu &menu, const QPoint &pos)
{
    if (menu.isEmpty())
        return 0;
    const Auswahl &auswahl = AktuelleAuswahl();
    QAction *gewaehlt = auswahl ? auswahl(menu, pos) : menu.exec(pos);
    return gewaehlt ? gewaehlt->data().toInt() : 0;
}

// With kuerzel "X" the entry shows Ctrl+X; the tag goes into the action data for Zeige to return.
QAction *Eintrag(QMenu &menu, const QString &text, const char *kuerzel, bool aktiv, int tag)
{
    QAction *action = menu.addAction(text);
    if (kuerzel)
        action->setShortcut(QKeySequence(u"Ctrl+"_s + QLatin1StringView(kuerzel)));
    action->setEnabled(aktiv);
    action->setData(tag);
    return action;
}

// The menu-bar items of the standard entries; nullptr stands for a separator.
constexpr const char *StandardPunkte[] = {
    "AblageDrucken", "AblageSteckbrief", "AblageImportieren", "AblageExportieren", nullptr,
    "BearbeitenFinden", "BearbeitenErneutfinden", nullptr,
    "BalkenAusgaben", "BalkenEinnahmen", "BalkenAktuellerWert", "BalkenKatalogpreis", "BalkenKaufpreis",
    "AuswertungHistorie", "AuswertungErsatzteile", "AuswertungKategorien", nullptr,
    "HelpMenueMacQuilHilfe", nullptr,
    "ZandevoWeb", "ZandevoMail", "MacDovrelWeb", nullptr,
    "AppleAbout", nullptr,
    "AblageBeenden",
};

// The edit entries are added only for a non-null field, so only a non-null field can return
// Kopieren or Einsetzen. Cut goes through ClipboardAusschneiden, while copy and paste use the
// field's own methods.
template<typename Feld>
void Bearbeite(Feld *feld, bool standard, const QPoint &pos)
{
    if (!Einstellungen().textMenues)
        return; // the field's own menu serves
    QMenu menu;
    if (feld)
        EintraegeBearbeiten(feld, menu);
    if (standard)
        EintraegeStandard(menu, HauptMenue::Instanz());
    switch (Zeige(menu, pos)) {
    case Ausschneiden:
        ClipboardAusschneiden(feld);
        break;
    case Kopieren:
        feld->copy();
        break;
    case Einsetzen:
        feld->paste();
        break;
    default:
        break;
    }
}

} // namespace

// Function-local static: one set of switches that every menu here reads when it is built.
Schalter &Einstellungen()
{
    static Schalter schalter;
    return schalter;
}

void SetzeAuswahl(Auswahl choose)
{
    AktuelleAuswahl() = std::move(choose);
}

QString ResBildExport() { return Lokalisiert("CMRoutinen.ResBildExport", u"Export..."_s); }
QString ResBildImport() { return Lokalisiert("CMRoutinen.ResBildImport", u"Import..."_s); }
QString ResBildDelete() { return Lokalisiert("CMRoutinen.ResBildDelete", u"Delete..."_s); }

bool ClipboardTextAvailable()
{
    const QMimeData *daten = QGuiApplication::clipboard()->mimeData();
    return daten && daten->hasText();
}

// Copies the selection, then sets the text without it: "abcdef" with start 2 and length 2 puts
// "cd" on the clipboard and leaves "abef".
void ClipboardAusschneiden(QLineEdit *feld)
{
    if (!feld || !feld->hasSelectedText())
        return;
    const QString text = feld->text();
    const int start = feld->selectionStart();
    const int laenge = feld->selectionLength();
    QGuiApplication::clipboard()->setText(text.mid(start, laenge));
    feld->setText(text.left(start) + text.mid(start + laenge));
}

void ClipboardAusschneiden(QPlainTextEdit *feld)
{
    if (!feld || !feld->textCursor().hasSelection())
        return;
    const QTextCursor cursor = feld->textCursor();
    const QString text = feld->toPlainText();
    const int start = cursor.selectionStart();
    // Qt gives the selection as start and end positions, so the length is their difference.
    const int laenge = cursor.selectionEnd() - start;
    QGuiApplication::clipboard()->setText(text.mid(start, laenge));
    feld->setPlainText(text.left(start) + text.mid(start + laenge));
}

void EintraegeBearbeiten(QLineEdit *feld, QMenu &menu)
{
    // Cut and copy are enabled only with a selection, paste only while the clipboard holds text.
    Eintrag(menu, Menue::MenAusschneiden(), "X", feld->hasSelectedText(), Ausschneiden);
    Eintrag(menu, Menue::MenKopieren(), "C", feld->hasSelectedText(), Kopieren);
    Eintrag(menu, Menue::MenEinsetzen(), "V", ClipboardTextAvailable(), Einsetzen);
}

void EintraegeBearbeiten(QPlainTextEdit *feld, QMenu &menu)
{
    const bool auswahl = feld->textCursor().hasSelection();
    Eintrag(menu, Menue::MenAusschneiden(), "X", auswahl, Ausschneiden);
    Eintrag(menu, Menue::MenKopieren(), "C", auswahl, Kopieren);
    Eintrag(menu, Menue::MenEinsetzen(), "V", ClipboardTextAvailable(), Einsetzen);
}

// The separator goes in only when other entries come before the standard ones. A name the bar does
// not know is skipped, and the same QAction object is added, so its text, shortcut, state and
// command match the bar.
void EintraegeStandard(QMenu &menu, HauptMenue &bar)
{
    if (!Einstellungen().standardEintraege)
        return;
    if (!menu.isEmpty())
        menu.addSeparator();
    // The bar's own items: same text, shortcut, submenu, state and command.
    for (const char *name : StandardPunkte) {
        if (!name)
            menu.addSeparator();
        else if (QAction *punkt = bar.Punkt(QString::fromLatin1(name)))
            menu.addAction(punkt);
    }
}

void CMEditDialog(QLineEdit *feld, const QPoint &pos) { Bearbeite(feld, true, pos); }
void CMEditDialog(QPlainTextEdit *feld, const QPoint &pos) { Bearbeite(feld, true, pos); }
void CMEditModal(QLineEdit *feld, const QPoint &pos) { Bearbeite(feld, false, pos); }

// Cut, copy, export, delete and full screen need a picture, paste needs an image on the clipboard,
// and import is always enabled. The web item is added only when the switch is on and the bar has
// that item.
int CMBild(bool bildDa, const QPoint &pos)
{
    const QMimeData *daten = QGuiApplication::clipboard()->mimeData();
    const bool bildInAblage = daten && daten->hasImage();
    QMenu menu;
    Eintrag(menu, Menue::MenAusschneiden(), "X", bildDa, BildAusschneiden);
    Eintrag(menu, Menue::MenKopieren(), "C", bildDa, BildKopieren);
    Eintrag(menu, Menue::MenEinsetzen(), "V", bildInAblage, BildEinsetzen);
    menu.addSeparator();
    Eintrag(menu, ResBildExport(), nullptr, bildDa, BildExport);
    Eintrag(menu, ResBildImport(), nullptr, true, BildImport);
    Eintrag(menu, ResBildDelete(), nullptr, bildDa, BildLoeschen);
    Eintrag(menu, Menue::MenVollbild(), nullptr, bildDa, BildVollbild);
    if (Einstellungen().webBilder)
        if (QAction *web = HauptMenue::Instanz().Punkt(u"AblageWebFetch"_s))
            menu.addAction(web);
    EintraegeStandard(menu, HauptMenue::Instanz());
    return Zeige(menu, pos);
}

// Only the entries whose flags are set are added, each enabled and followed by "...".
int CMListe(bool einfuegen, bool aendern, bool loeschen, bool kopieren, const QPoint &pos)
{
    QMenu menu;
    const auto eintrag = [&menu](bool da, const QString &text, int tag) {
        if (da)
            Eintrag(menu, text + u"..."_s, nullptr, true, tag);
    };
    eintrag(einfuegen, Resourcen::ResEinfuegen(), ListeEinfuegen);
    eintrag(aendern, Resourcen::ResAendern(), ListeAendern);
    eintrag(loeschen, Resourcen::ResLoeschen(), ListeLoeschen);
    eintrag(kopieren, Resourcen::ResKopieren(), ListeKopieren);
    EintraegeStandard(menu, HauptMenue::Instanz());
    return Zeige(menu, pos);
}

// The result is not used: under menu.exec a chosen bar action fires its own triggered signal.
void CMStandard(const QPoint &pos)
{
    QMenu menu;
    EintraegeStandard(menu, HauptMenue::Instanz());
    Zeige(menu, pos);
}

} // namespace CMRoutinen
