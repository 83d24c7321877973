// How "Importação de dados SUS" reaches the outside Firebird databases
// (CadSUS, CNES) picked by the user: the window's own connection, opened
// with the login of the installation settings, and only reading statements
// in read-only transactions.
#include "UImportacaoSUS.h"

#include "Db.h"
#include "LocalSettings.h"
#include "UFuncaoGeral.h"

#include <QDate>
#include <QLineEdit>

#include <ibase.h>

namespace {

const QString crlf = QStringLiteral("\r\n");

}  // namespace

// Turns a Windows network path into the host:path form in which Firebird names a database on a
// server. For \\srv\dados\cad.gdb, the search from position 2 finds the backslash at 5, so "srv",
// a colon and "\dados\cad.gdb" are joined into srv:\dados\cad.gdb. A path without the two leading
// backslashes is returned unchanged, and \\srv alone gives "srv:".
QString TfrmImportacaoSUS::BancoDoCaminho(const QString& caminho)
{
    if (!caminho.startsWith(QStringLiteral("\\\\"))) return caminho;
    const int barra = caminho.indexOf(QLatin1Char('\\'), 2);
    if (barra < 0) return caminho.mid(2) + QLatin1Char(':');
    return caminho.mid(2, barra - 2) + QLatin1Char(':') + caminho.mid(barra);
}

bool TfrmImportacaoSUS::FormatoNaoSuportado(const DbError& erro)
{
    return erro.hasCode(isc_wrong_ods) || erro.hasCode(isc_bad_db_format) || erro.hasCode(isc_badodsver);
}

// Opens the database named in edtCaminho and stores it in m_base. False means that the user has
// already been given a message. With mensagemPropria false, a DbError not caused by the file
// format leaves this method and the AbreBase method that called it, so their caller must catch it.
bool TfrmImportacaoSUS::abreBase(bool mensagemPropria)
{
    fechaTabelas();
    const QString caminho = edtCaminho->text().trimmed();
    DbConnectParams p;
    p.database = BancoDoCaminho(caminho);
    p.user = TConfigLocal::Value(ChaveUsuarioBases());
    p.password = TConfigLocal::Value(ChaveSenhaBases());
    if (p.user.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("O usuário das bases de dados do SUS não está configurado nesta instalação ("
                                              "usuario_bases_sus e senha_bases_sus em [Instalacao]).")
                               + crlf + QStringLiteral("Consulte o suporte."));
        return false;
    }
    // The connection stays local until open succeeds, so a failure destroys it here and m_base is
    // not assigned a connection that did not open.
    auto base = std::make_unique<DbConnection>();
    try {
        base->open(p);
    } catch (const DbError& e) {
        // Tested before mensagemPropria, so a file of another format gets the gbak advice
        // whichever way the method was called.
        if (FormatoNaoSuportado(e)) {
            TFuncaoGeral::Mensagem(QStringLiteral("A base de dados ") + caminho
                                   + QStringLiteral(" não pode ser aberta pelo Firebird 3: ela está num formato de uma "
                                                    "versão anterior ou não é uma base de dados.")
                                   + crlf + QStringLiteral("Restaure-a com o gbak do Firebird 3 antes de importar.")
                                   + crlf + crlf + e.message());
            return false;
        }
        if (mensagemPropria) {
            TFuncaoGeral::Mensagem(QStringLiteral("Erro na abertura do banco de dados: ") + crlf + e.message());
            return false;
        }
        throw;
    }
    m_base = std::move(base);
    return true;
}

// Runs the count with whatever m_parametrosBase holds, so the caller must set or clear that list
// first. The count fills m_linhasBase, on which the import runs base their progress, and m_aberto
// becomes true only once it has succeeded.
bool TfrmImportacaoSUS::abreContagem(const QString& contagem)
{
    try {
        auto tr = m_base->startReadTransaction();
        m_linhasBase = tr->selectValue(contagem, m_parametrosBase).toInt();
        tr->commit();
    } catch (const DbError& e) {
        fechaTabelas();
        TFuncaoGeral::Mensagem(QStringLiteral("Erro na abertura do banco de dados: ") + crlf + e.message());
        return false;
    }
    edtQtd->setText(QString::number(m_linhasBase));
    m_aberto = true;
    return true;
}

bool TfrmImportacaoSUS::AbreBaseCadSUS()
{
    if (!TFuncaoGeral::DataValida(edtDataInicial->text())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inicial inválida"), edtDataInicial);
        return false;
    }
    if (!TFuncaoGeral::DataValida(edtDataFinal->text())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data final inválida"), edtDataFinal);
        return false;
    }
    // The dates are checked before this call, so a mistyped date opens no connection.
    if (!abreBase(false)) return false;
    const QString origem = QStringLiteral(
        " from tb_ms_usuario u, tb_ms_municipio m where m.co_municipio=u.co_municipio_residencia"
        " and u.dt_preenchimento_form between ? and ?");
    // ImportaCadSUS reads these columns by position, for instance 8 for school attendance and 14
    // for co_usuario; a column put in the middle shifts the ones after it.
    m_consultaBase = QStringLiteral(
                         "Select u.no_usuario,u.no_mae,u.no_pai, u.dt_nascimento,u.co_escolaridade, "
                         "u.co_estado_civil,u.co_raca,u.co_pais,u.st_frequenta_escola,u.CO_SGRP_CBO as codi_atividades, "
                         "u.nu_telefone,u.co_sexo, u.CO_MUNICIPIO_RESIDENCIA||m.nu_dv_municipio as co_municipio_residencia,"
                         "u.ST_VIVO,u.co_usuario ")
        + origem + QStringLiteral(" order by u.no_usuario ");
    // Bound in the order of the two question marks in origem, which the count and the listing
    // share. BETWEEN takes in both end dates.
    m_parametrosBase = {QDate::fromString(edtDataInicial->text(), QStringLiteral("dd/MM/yyyy")),
                        QDate::fromString(edtDataFinal->text(), QStringLiteral("dd/MM/yyyy"))};
    return abreContagem(QStringLiteral("select count(*)") + origem);
}

bool TfrmImportacaoSUS::AbreBaseCartaoSUS()
{
    if (!abreBase(false)) return false;
    const QString origem = QStringLiteral(" from tb_ms_usuario_cns_elos c inner join tb_ms_usuario u on u.co_usuario = c.co_usuario");
    m_consultaBase = QStringLiteral("Select u.no_usuario, c.co_numero_cartao, u.dt_nascimento, u.dt_preenchimento_form, u.co_usuario")
        + origem + QStringLiteral(" order by u.no_usuario, u.dt_preenchimento_form desc");
    // Without this, the two dates left by an earlier CadSUS opening would be bound to a statement
    // that has no placeholders.
    m_parametrosBase.clear();
    return abreContagem(QStringLiteral("select count(*)") + origem);
}

bool TfrmImportacaoSUS::AbreBaseCNES()
{
    if (!abreBase(true)) return false;
    m_consultaBase = QStringLiteral("select NOME_PROF, CPF_PROF, CTPS_NUMER, PISPASEP, COD_CNS, TELEFONE, PROF_ID from LFCES018");
    m_parametrosBase.clear();
    return abreContagem(QStringLiteral("select count(*) from LFCES018"));
}
