// General helpers: scratch queries, generators, next codes and record stamps.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QCheckBox;
class TClientDataSet;
enum class TDataSetState;
enum class DbType;

// A typed value for DefineCampoDataSet: the data type says how it is written.
struct TParamValor {
    DbType DataType;
    QVariant Value;
};

class TFuncaoGeralConsultas {
public:
    TFuncaoGeralConsultas() = delete;

    // --- scratch queries on the general data module's datasets
    // Close the dataset, run the text (optionally with bound parameters) and
    // leave it open on the first row; return the number of rows. A database
    // error is never taken for "no row": the dataset is left closed and the
    // DbError reaches the caller, so "> 0" and "= 0" tests never see it.
    static int AbreSQL1(const QString& sql, const QVariantList& params = {});
    static int AbreSQL2(const QString& sql, const QVariantList& params = {});
    static int AbreSQL3(const QString& sql, const QVariantList& params = {});
    static int AbreSQL4(const QString& sql, const QVariantList& params = {});

    // --- next codes and generators (errors reach the caller)
    // Largest code below 100000000 plus one (1 for an empty table).
    static int ProximoCodigoTabela(const QString& tabela, const QString& campo);
    // Generator GEN_<tabela>: the new value, or without increment the value
    // the next increment would give (the generator does not move).
    static qint64 ValorGenerator(const QString& tabela, bool incrementa);
    static qint64 IncrementaGenerator(const QString& generator, int passo);

    // --- one-off reads (errors reach the caller)
    // True when the state is insert and the value is already stored.
    static bool DuplicadoNaInclusao(TDataSetState estado, const QString& tabela, const QString& campo,
                                    const QString& valor);
    static QString BuscaCampoPorTexto(const QString& tabela, const QString& campoPesquisa, const QString& texto,
                                      const QString& campoResultado);
    // The value is a whole number (a code).
    static bool ExisteValor(const QString& tabela, const QString& campo, const QString& valor);
    // The value is quoted with the flag, else it must be a whole number.
    static QString BuscaCampo(const QString& tabela, const QString& campoResultado, const QString& campoChave,
                              const QString& valor, bool aspas);
    // Server's date and time; the local clock when the query fails.
    static QDateTime DataHoraServidor();
    static int VersaoIntegracaoEsus();

    // --- record writes on the caller's dataset (nothing applied here)
    static bool EmEdicao(const TClientDataSet* ds);
    // Empty field name means USUARIO_COD; "XXX" means none.
    static void GravaUsuario(TClientDataSet* ds, const QString& campo = QString());
    static void AtribuiCodigoGenerator(TClientDataSet* mestre, TClientDataSet* detalhe, const QString& campoChave,
                                       const QString& campoLigacao, const QString& tabela, const QString& entidade,
                                       const QString& campoUsuario);
    static void PropagaCodigo(TClientDataSet* ds, const QString& campo, const QString& entidade,
                              const QString& codigo);
    static void GravaCheck(QCheckBox* check, TClientDataSet* ds, const QString& campo, const QString& valorMarcado,
                           const QString& valorDesmarcado);
    static void GravaCampoOuLimpa(TClientDataSet* ds, const QString& campo, const QString& texto,
                                  const QString& mascaraVazia = QString());
    static void AlternaCampo(TClientDataSet* ds, const QString& campo, const QString& valorA, const QString& valorB);
    static QString SomaColuna(TClientDataSet* ds, const QString& campoQtd, const QString& campoValor);
};

// Plain routines of the unit.
// Writes the logged user and the server time into sys_usr_/sys_dtt_ + "ins"
// (current row inserted) or "alt", when the dataset has those fields.
void GravaCamposAuditoria(TClientDataSet* ds, bool todos);
// Writes the value into the field of the current row or of every row.
void DefineCampoDataSet(TClientDataSet* ds, const QString& campo, const TParamValor& valor, bool somenteAtual);
