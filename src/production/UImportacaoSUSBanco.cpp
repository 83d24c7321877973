// How "Importação de dados SUS" reaches the outside Firebird databases
// (CadSUS, CNES) picked by the user.
#include "UImportacaoSUS.h"

QString TfrmImportacaoSUS::BancoDoCaminho(const QString& caminho)
{
    if (!caminho.startsWith(QStringLiteral("\\\\"))) return caminho;
    const int barra = caminho.indexOf(QLatin1Char('\\'), 2);
    if (barra < 0) return caminho.mid(2) + QLatin1Char(':');
    return caminho.mid(2, barra - 2) + QLatin1Char(':') + caminho.mid(barra);
}
