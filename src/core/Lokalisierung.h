// Lookup of localized texts by qualified name ("Resourcen.ResAendern",
// "app.ResDBName"). Every module declares its own texts as functions that
// call Lokalisiert() with the English default text; the running language's
// text replaces it when a translation is loaded. "^1".."^5" and "^P" are left
// for the caller (StringUtils::ErsetzeText).
#pragma once

#include <QHash>
#include <QString>

// The text of the running language for the name, else the default text.
QString Lokalisiert(const char *qualifiedName, const QString &defaultText);

// Installs the running language's texts (qualified name -> text); an empty
// table restores the defaults.
void SetzeUebersetzungen(const QHash<QString, QString> &texts);

// Counts the installations of texts: a cache of texts formed from them is
// current while this number stays.
int UebersetzungsStand();
