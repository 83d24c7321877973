// The link with the municipal tax system: an establishment saved by the
// registers is written there as a person with its documents, a taxpayer and
// an economic unit with its activities (its number kept in ESTAB.ECONOMICO),
// and a linked establishment overwrites the unit's data there. The tax
// database is an ODBC data source (CONFIG.CONEXAO) reached with the user
// "externo" and the installation setting senha_tributos.
//
// The rows written there form one transaction of the tax database that
// waits for the establishment's own save: TConexaoTributos::Conclui confirms
// it once that save committed and undoes it otherwise.
#pragma once

#include "OdbcCheck.h"

#include <QVariant>

class TClientDataSet;

// The connection a register owns, with the tax writes waiting for its save.
class TConexaoTributos {
public:
    TOdbcConexao Odbc;
    // After the register's save: gravou = the establishment was committed.
    void Conclui(TClientDataSet* estab, bool gravou);

private:
    friend class TTributos;
    bool m_inseriu = false;
    QVariant m_economicoAnterior;
    QVariant m_economicoNovo;
};

class TTributos {
public:
    static const QString UsuarioTributos;   // "externo"
    static const QString MsgSemLogin;
    static const QString MsgEconomicoInvalido;

    // CONFIG.INTEGRATRIB reads 1: the registers push their saves and offer "Importar".
    static bool Integrado();
    // The save step of the registers: a new establishment is inserted, an
    // edited one overwritten. False only when the overwrite failed: the
    // register's save then stops with the establishment still in edit.
    static bool IntegraGravacao(TClientDataSet* estab, TConexaoTributos& conexao);

    // Insert of a new establishment; any failure is reported and undone, and
    // the establishment keeps the number it had.
    static void InsereEstabTributos(TClientDataSet* estab, TConexaoTributos& conexao);
    // Overwrite of a linked establishment; false when the tax database refused it.
    static bool AtualizaEstabTributos(TClientDataSet* estab, TConexaoTributos& conexao);
    // Runs the query into linhas; true when it returned at least one row.
    static bool ConsultaTributos(TOdbcConexao& conexao, const QString& sql, const QVariantList& parametros, TOdbcLinhas& linhas);

    // Opens (or keeps) the connection with the settings; the login message
    // when the password setting is empty. Raises OdbcError when the data source refuses.
    static bool Conecta(TOdbcConexao& conexao);
    // The error text with the password, if it appears there, masked.
    static QString SemSenha(const QString& texto);

private:
    // The number of the tax system's activity of that description; a new
    // one is written when none has it.
    static qlonglong atividade(TOdbcConexao& c, const QString& descricao, bool maiuscula);
    static qlonglong proximo(TOdbcConexao& c, const QString& coluna, const QString& tabela);
};
