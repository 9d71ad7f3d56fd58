// The editor of one default-value list: add, rename in place and delete
// unused values; OK writes the whole list back in one transaction.
// Created anew for every use: create, Setze, exec, Lese.
#pragma once

#include <QDialog>

class QPushButton;
class WertListe;

class VorgabeVerwalten : public QDialog
{
    Q_OBJECT
public:
    explicit VorgabeVerwalten(QWidget *parent = nullptr);

    void Setze(const QString &displayName, const QString &art);
    // The text of the last value whose edit ended, when the dialog was closed
    // by OK and saved; empty otherwise, so the caller keeps its selection.
    QString Lese() const;

    static QString ResFenstertitel();
    static QString ResSpeicherFehler();

    WertListe *Hauptliste() const { return m_hauptliste; }
    QPushButton *Einfuegen() const { return m_einfuegen; }
    QPushButton *Loeschen() const { return m_loeschen; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *Abbrechen() const { return m_abbrechen; }

private:
    void ErstelleListe();
    bool SpeichereListe();
    void DimTasten();
    void Einfuegen_Action();
    void Loeschen_Action();
    void OK_Action();

    QString m_vorgabefeldName;
    QString m_aenderWert;
    bool m_gespeichert = false;
    bool m_lesbar = false;
    WertListe *m_hauptliste;
    QPushButton *m_einfuegen;
    QPushButton *m_loeschen;
    QPushButton *m_abbrechen;
    QPushButton *m_ok;
};
