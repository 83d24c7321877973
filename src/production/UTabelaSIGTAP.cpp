/*
 * Finds a dBASE table of a folder by name and copies the wanted fields of its live records into
 * rows of trimmed text. Le gets the path from Arquivo and turns a missing file, an absent field or
 * a reading error into ETabelaSIGTAP.
 */
#include "UTabelaSIGTAP.h"

#include "Dbf.h"

#include <QDir>
#include <QRegularExpression>

QString TTabelaSIGTAP::Arquivo(const QString& pasta, const QString& nome)
{
    if (pasta.trimmed().isEmpty()) return QString();
    const QDir d(pasta);
    if (!d.exists()) return QString();
    const QString procurado = nome.toLower() + QStringLiteral(".dbf");
    const QStringList arquivos = d.entryList(QDir::Files);
    for (const QString& a : arquivos)
        if (a == procurado) return d.filePath(a);
    // Reached only when no name is already in lower case, so tabela.dbf wins over TABELA.DBF where
    // both can exist.
    for (const QString& a : arquivos)
        if (a.toLower() == procurado) return d.filePath(a);
    return QString();
}

QVector<QStringList> TTabelaSIGTAP::Le(const QString& pasta, const QString& nome, const QStringList& campos)
{
    const QString arquivo = Arquivo(pasta, nome);
    if (arquivo.isEmpty()) throw ETabelaSIGTAP(QStringLiteral("Arquivo ") + nome + QStringLiteral(".dbf faltando"));
    TDbfLeitor t;
    QString erro;
    if (!t.Abre(arquivo, erro)) throw ETabelaSIGTAP(erro);
    // Positions are resolved once, before reading, and follow the order of campos, which sets the
    // order of the texts in a row.
    QVector<int> indices;
    for (const QString& c : campos) {
        const int i = t.IndiceCampo(c);
        if (i < 0)
            throw ETabelaSIGTAP(QStringLiteral("Campo ") + c + QStringLiteral(" faltando no arquivo ") + nome
                                + QStringLiteral(".dbf"));
        indices << i;
    }
    QVector<QStringList> linhas;
    linhas.reserve(int(qMin<qint64>(t.Registros(), 1000000)));
    while (t.Proximo()) {
        if (t.Excluido()) continue;
        QStringList l;
        l.reserve(indices.size());
        for (int i : indices) l << t.Texto(i).trimmed();
        linhas << l;
    }
    // Tested after the loop, so a table that reports an error yields an exception and no partial
    // list.
    if (!t.Erro().isEmpty()) throw ETabelaSIGTAP(nome + QStringLiteral(".dbf: ") + t.Erro());
    return linhas;
}

bool TTabelaSIGTAP::CompetenciaValida(const QString& competencia)
{
    static const QRegularExpression seis(QStringLiteral("^[0-9]{6}$"));
    return seis.match(competencia).hasMatch();
}
