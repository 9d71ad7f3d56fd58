// The copy of an import whose run was killed: a child process makes it and
// ends at once, leaving the copy and its lock behind.
#pragma once

#include "exchange/ImportKopie.h"

#include <QString>

#include <sys/wait.h>
#include <unistd.h>

// The copy's file name, empty when the child failed.
inline QString VerwaisteKopie()
{
    int rohr[2];
    if (pipe(rohr) != 0)
        return {};
    const pid_t kind = fork();
    if (kind == 0) {
        QString fehler;
        auto kopie = ImportKopie::Neu(fehler);
        const QByteArray name = kopie && kopie->write("<Liste/>") == 8 && kopie->flush() ? kopie->fileName().toUtf8()
                                                                                          : QByteArray();
        _exit(write(rohr[1], name.constData(), size_t(name.size())) == name.size() ? 0 : 1);
    }
    close(rohr[1]);
    QByteArray name(4096, '\0');
    const ssize_t n = read(rohr[0], name.data(), size_t(name.size()));
    close(rohr[0]);
    int status = 0;
    waitpid(kind, &status, 0);
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return QString::fromUtf8(name.left(n));
}
