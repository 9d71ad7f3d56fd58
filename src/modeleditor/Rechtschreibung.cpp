/*
 * Chooses the spell checker the program uses. A checker set with Setze wins. Otherwise a system
 * Hunspell dictionary is used when built with MQ_HUNSPELL, or none. The system dictionary is
 * searched once, on the first Aktiv call without a set checker, and kept for the program's life.
 * Setze only stores the pointer.
 */
#include "Rechtschreibung.h"

#include <QDir>
#include <QLocale>
#include <QStringConverter>

#include <memory>

#ifdef MQ_HUNSPELL
#include <hunspell.hxx>
#endif

namespace {

Rechtschreibung *g_gesetzt = nullptr;

#ifdef MQ_HUNSPELL
// The system's dictionary for the user's language ("de_DE", "en_US" ...).
class SystemWoerterbuch : public Rechtschreibung
{
public:
    static std::unique_ptr<SystemWoerterbuch> Suche()
    {
        // Languages are tried in order: the full locale name, its language part, then en_US. Each
        // is looked for in the hunspell folder before myspell, and the first pair with both .aff
        // and .dic wins. Locale "de_AT" tries de_AT, de, en_US.
        const QStringList ordner{QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell")};
        QStringList sprachen{QLocale().name(), QLocale().name().section(u'_', 0, 0)};
        sprachen.append(QStringLiteral("en_US"));
        for (const QString &sprache : sprachen) {
            for (const QString &o : ordner) {
                const QDir dir(o);
                const QString aff = dir.filePath(sprache + QStringLiteral(".aff"));
                const QString dic = dir.filePath(sprache + QStringLiteral(".dic"));
                if (QFile::exists(aff) && QFile::exists(dic))
                    return std::unique_ptr<SystemWoerterbuch>(new SystemWoerterbuch(aff, dic));
            }
        }
        return nullptr;
    }

    bool Richtig(const QString &wort) override
    {
        // Words are encoded in the dictionary's own encoding. When Qt cannot provide that encoder,
        // Latin-1 is used.
        const QByteArray kodiert = m_encoder.isValid() ? QByteArray(m_encoder.encode(wort)) : wort.toLatin1();
        return m_hunspell.spell(kodiert.toStdString());
    }

private:
    SystemWoerterbuch(const QString &aff, const QString &dic)
        : m_hunspell(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData())
        , m_encoder(m_hunspell.get_dict_encoding().c_str())
    {
    }

    Hunspell m_hunspell;
    QStringEncoder m_encoder;
};
#endif

Rechtschreibung *System()
{
#ifdef MQ_HUNSPELL
    // Searched once. A failed search stays nullptr for the program's life.
    static const std::unique_ptr<SystemWoerterbuch> woerterbuch = SystemWoerterbuch::Suche();
    return woerterbuch.get();
#else
    return nullptr;
#endif
}

} // namespace

Rechtschreibung::~Rechtschreibung() = default;

Rechtschreibung *Rechtschreibung::Aktiv()
{
    return g_gesetzt ? g_gesetzt : System();
}

void Rechtschreibung::Setze(Rechtschreibung *pruefung)
{
    // Passing nullptr falls back to the system dictionary.
    g_gesetzt = pruefung;
}
