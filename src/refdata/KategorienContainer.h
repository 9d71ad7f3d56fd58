// The category tree editor: five lists side by side, level 1 at the left,
// each showing the children of the entry selected one level up, with the
// level names above and "+" and "-" below. Tree changes are written at once;
// the level names only by SpeichereNamen.
#pragma once

#include <QWidget>

#include <array>

class QLineEdit;
class QListWidgetItem;
class QToolButton;
class WertListe;

class KategorienContainer : public QWidget
{
    Q_OBJECT
public:
    explicit KategorienContainer(QWidget *parent = nullptr);

    // Stores the five level names from their fields.
    void SpeichereNamen();

    static QString ResNeuEintrag();
    static QString ResKategorieVorhanden();
    static QString ResAenderFehler();

    // Controls of level 1..5.
    QLineEdit *KategorienName(int ebene) const { return m_namen[ebene - 1]; }
    WertListe *Kategorie(int ebene) const { return m_listen[ebene - 1]; }
    QToolButton *KategorienEinfuegen(int ebene) const { return m_einfuegen[ebene - 1]; }
    QToolButton *KategorienLoeschen(int ebene) const { return m_loeschen[ebene - 1]; }
    // The Nummer of the selected entry of the level; empty without one.
    QString GewaehlteNummer(int ebene) const;

private:
    void ErstelleKategorienListe(int ebene);
    void DimKategorien(int ebene);
    void EinfuegeKategorie(int ebene);
    void LoescheKategorie(int ebene);
    void MarkiereNeuKategorie(int ebene, const QString &nummer);
    void Kategorie_Change(int ebene);
    void Kategorie_CellLostFocus(QListWidgetItem *item);
    void Meldung(const QString &text);

    std::array<QLineEdit *, 5> m_namen{};
    std::array<WertListe *, 5> m_listen{};
    std::array<QToolButton *, 5> m_einfuegen{};
    std::array<QToolButton *, 5> m_loeschen{};
};
