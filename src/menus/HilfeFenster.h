// The help window: contents, index and search beside the shown page, a home
// button, the frame kept in the help window's shared rectangle.
#pragma once

#include <QWidget>

class HilfeOrdner;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

class HilfeFenster : public QWidget
{
    Q_OBJECT
public:
    // The folder must outlive the window.
    HilfeFenster(const HilfeOrdner &ordner, const QString &startSeite, QWidget *parent = nullptr);

    // Shows a source value of the contents or index, or a link of a page.
    void Oeffne(const QString &source);

    QTextBrowser *Browser() const { return m_browser; }
    QTreeWidget *Inhalt() const { return m_inhalt; }
    QListWidget *Index() const { return m_index; }
    QLineEdit *SuchFeld() const { return m_suchFeld; }
    QListWidget *Treffer() const { return m_treffer; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FuelleInhalt();
    void Suche();
    void MarkiereSeite(const QString &datei);
    void MerkeRahmen();

    const HilfeOrdner &m_ordner;
    QString m_startSeite;
    QTextBrowser *m_browser;
    QTreeWidget *m_inhalt;
    QListWidget *m_index;
    QLineEdit *m_suchFeld;
    QListWidget *m_treffer;
};
