#include "ULinhasBPAProf.h"

#include "UDMConexao.h"
#include "ULogar.h"

TLinhasBPAProf::TLinhasBPAProf(QObject* parent)
    : TClientDataSet(parent, QStringLiteral("cdsBPAProf"))
{
    if (dmConexao) SetConnection(&dmConexao->SQLConexao);
    CommandText = QStringLiteral(
        "SELECT COD, UNID, DATA, COMP, FUNC, CBO, PROCED, IDADE, QTD, EXC, USUARIO, ID_SERVICO, ID_CLASSIFICACAO "
        "FROM BPADET WHERE COMP = :COMP AND UNID = :UNID AND FUNC = :FUNC ORDER BY COD DESC");
    UpdateTableName = QStringLiteral("BPADET");
    SetKeyFields({QStringLiteral("COD")});
}

void TLinhasBPAProf::Carrega(int unidade, int competencia, qint64 profissional)
{
    Close();
    SetParam(QStringLiteral("COMP"), competencia);
    SetParam(QStringLiteral("UNID"), unidade);
    SetParam(QStringLiteral("FUNC"), profissional);
    Open();
}

void TLinhasBPAProf::Acrescenta(const Linha& l)
{
    const qint64 cod = Connection()->nextGeneratorValue(QStringLiteral("GEN_BPADET"));
    Append();
    SetValue(QStringLiteral("COD"), cod);
    SetValue(QStringLiteral("UNID"), l.unidade);
    SetValue(QStringLiteral("DATA"), l.data);
    SetValue(QStringLiteral("COMP"), l.competencia);
    SetValue(QStringLiteral("FUNC"), l.profissional);
    SetValue(QStringLiteral("CBO"), l.cbo);
    SetValue(QStringLiteral("PROCED"), l.procedimento);
    SetValue(QStringLiteral("IDADE"), l.idade);
    SetValue(QStringLiteral("QTD"), l.quantidade);
    SetValue(QStringLiteral("EXC"), 0);
    SetValue(QStringLiteral("USUARIO"), l.usuario);
    SetValue(QStringLiteral("ID_SERVICO"), l.servico.trimmed());
    SetValue(QStringLiteral("ID_CLASSIFICACAO"), l.classificacao.trimmed());
    Post();
}

int TLinhasBPAProf::Grava()
{
    UltimoErro.clear();
    try {
        return LogarDataSet(this, QStringLiteral("BPADET"), QStringLiteral("|COD"), QString());
    } catch (const DbError& e) {
        // The apply and the audit were rolled back; the lines stay pending.
        UltimoErro = QString::fromUtf8(e.what());
        return 1;
    }
}
