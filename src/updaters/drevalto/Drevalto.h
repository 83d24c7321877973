// Database script updater: brings the database of a system's INI file up to
// a version by running the scripts of the program's script folder, records
// each in SCRIPTS, sets CONFIG.VERSAO and stores the program file for the
// self-update of the workstations.
#pragma once

#include "Db.h"
#include "ScriptEngine.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct TSistemaDrevalto {
    QString codigo, ini, executavel, nome;
    bool principal = false;   // the main product's version rules
};

class TDrevalto {
public:
    // Exit statuses.
    enum { SaidaOk = 0, SaidaVerificacao = 1, SaidaScript = 2 };

    explicit TDrevalto(const QString& pastaPrograma);
    ~TDrevalto();

    static QString NormalizaVersao(const QString& versao);
    // The lower of two versions in plain form; false with erro set when one
    // is not four numbers joined by ".".
    static bool MenorVersao(const QString& v1, const QString& v2, bool principal, QString& resultado, QString& erro);
    static const QVector<TSistemaDrevalto>& Sistemas();
    static QString VersaoMinima() { return QStringLiteral("2.0.0.352"); }

    // Clock compared with the server's; tests set it.
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };
    // Restart of a Firebird server for {RESTART_FB}; empty with the embedded engine.
    std::function<bool(QString& erro)> reiniciaServidor;

    // The start sequence; false with the exit status in saida when the
    // program must end.
    bool Inicia(const QStringList& argumentos, int& saida);
    // One tick: true while scripts remain.
    bool ExecutaProximoScript();
    // Runs every tick and the finish; the exit status.
    int ExecutaTudo();

    QStringList scripts() const { return m_scripts; }
    int executados() const { return m_feitos; }
    QStringList log() const { return m_log; }
    const TSistemaDrevalto& sistema() const { return m_sistema; }
    // The "-sis" code as given; empty without "-sis".
    QString codigoInformado() const { return m_codigo; }
    QString versaoAlvo() const { return m_versao; }
    QString arquivoLog() const;
    QString pastaScripts() const;
    bool falhou() const { return m_falhou; }

private:
    bool LeParametros(const QStringList& args);
    bool ConectaBanco();
    bool VerificaDataHoraServidor();
    bool ValidaBaseDados();
    bool IniciaAtualizacao();
    bool ExecutaScript(const QString& caminho);
    bool AtualizaVersaoBanco();
    void UploadExecutavel();
    void Finaliza();
    void GravaLog(const QString& tipo, int nivel, const QString& texto);
    void erro(const QString& texto);

    QString m_pasta;
    TSistemaDrevalto m_sistema;
    QString m_codigo, m_versao, m_banco;
    QString m_versaoInicio = QStringLiteral("0.0.0.0");
    DbConnection m_conn;
    std::unique_ptr<ScriptEngine> m_engine;
    std::unique_ptr<QLockFile> m_trava;
    QStringList m_scripts, m_historico, m_log;
    int m_feitos = 0;
    bool m_falhou = false, m_terminou = false;
};
