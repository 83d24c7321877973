// A statement the database refused, as the clerk is told it: the system's
// words (or a named exception's) after "Mensagem: ", nothing of the engine's
// text; the statement and the engine's text in the error log.
#pragma once

#include "fCustomBase.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

inline void EsperaFalhaDeComando(const QString& mostrado, const QString& palavras, const QStringList& soNoLog)
{
    EXPECT_EQ(mostrado, QStringLiteral("Ocorreu uma falha ao executar o comando.\r\n\r\nMensagem: ") + palavras);
    QFile log(TfrmCustomBase::ArquivoErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QString registrado = QString::fromUtf8(log.readAll());
    for (const QString& texto : soNoLog) {
        EXPECT_FALSE(mostrado.contains(texto, Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_TRUE(registrado.contains(texto, Qt::CaseInsensitive)) << texto.toStdString() << "\n" << registrado.toStdString();
    }
}
