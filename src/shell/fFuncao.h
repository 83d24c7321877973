// Older general helpers kept on a form of their own: created at start as
// "frmFuncoes" and never shown. Code lookup for edits, generator and CONFIG
// reads on any connection, the workstation's address, an internet test and
// two text utilities.
#pragma once

#include <QString>
#include <QWidget>

#include <initializer_list>

class DbConnection;
class QLineEdit;
class TClientDataSet;

class TfrmFuncoes : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFuncoes(QWidget* parent = nullptr);
    ~TfrmFuncoes() override;

    // sqlConsulta -> dspConsulta -> cdsConsulta: one client dataset on the
    // main connection.
    TClientDataSet* cdsConsulta;

    // Opens cdsConsulta with the text on the main connection; true when it
    // gave a row. Errors reach the caller.
    bool Consulta(const QString& sql);
    // Code lookup on leaving a code edit: result column i goes into target i.
    void BuscaPorCodigo(const QString& sql, QLineEdit* edit, std::initializer_list<QWidget*> alvos);
    void BuscaPorCodigo(const QString& sql, QLineEdit* edit, const QList<QWidget*>& alvos);
    // Generator GEN_<tabela> on the connection: incremented, or the value the
    // next increment gives. Errors reach the caller.
    static qint64 ValorGeneratorAux(DbConnection* conexao, const QString& tabela, bool incrementa);
    // A column of CONFIG (null connection: the main one); empty without a
    // row. An unknown column reaches the caller as a database error.
    static QString LeConfig(DbConnection* conexao, const QString& coluna);
    // Upper-case name of the table after the first FROM; empty when none.
    static QString TabelaDoSQL(const QString& sql);
    static bool CaractereIdentificador(const QString& c);
    // lado 2: fill in front; any other: behind. tiraPontos "S" removes "," and ".".
    static QString CompletaTexto(const QString& texto, const QString& preenche, int tamanho,
                                 const QString& tiraPontos, int lado);
    static QString TiraAcentos(const QString& texto);
    // First IPv4 address of the workstation's host name; with comNome
    // followed by a blank and the host name.
    static QString IPLocal(bool comNome);
    // The workstation has a network connection up (not loopback).
    static bool ConectadoInternet();
};

// The helper form created at start; created here when the start-up did not.
extern TfrmFuncoes* frmFuncoes;
TfrmFuncoes* Funcoes();
