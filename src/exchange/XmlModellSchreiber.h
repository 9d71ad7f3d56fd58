// Writes one model element of an XML file: the model row, its dependent
// blocks under the new ID, the model it replaces deleted, then the pictures;
// all under one savepoint, so a failing element leaves nothing behind.
#pragma once

#include "exchange/ModellSchreiber.h"
#include "exchange/XmlBloecke.h"

#include <QHash>

#include <memory>

struct XmlElement;

class XmlModellSchreiber : public XmlBloecke::Schreiber
{
public:
    XmlModellSchreiber(Connection &db, ImportNachschlagen &nachschlagen, const QString &basisOrdner);
    ~XmlModellSchreiber() override;

    // False with the reason; the element's rows are then rolled back.
    bool Schreibe(const XmlElement &element, Import &pruefung, bool ueberschreiben, QString &grund);

    QString NeueID() override;
    const QDateTime &Heute() const override;
    QDate Datum(const QString &text) const override;
    // The date format index the file's dates are written in; nullopt for
    // the display form.
    void SetzeDatumsform(std::optional<int> format) { m_modelle.SetzeDatumsform(format); }
    QString VorgabeID(const QString &wert, const QString &art) override;
    bool Fuege(const QString &tabelle, const QStringList &spalten, const QVariantList &werte,
               QString &grund) override;
    bool Bild(const QString &tabelle, const QString &id, const QString &pfad, bool dokument,
              QString &grund) override;

private:
    Connection &m_db;
    ImportNachschlagen &m_nachschlagen;
    QString m_basisOrdner;
    ModellSchreiber m_modelle;
    QString m_notiz, m_notizRtf; // the element names of the notes
    // Per table its columns and their insert.
    QHash<QString, std::pair<QStringList, std::shared_ptr<PreparedStatement>>> m_einfuegen;
};
