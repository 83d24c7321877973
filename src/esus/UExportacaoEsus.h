// "Exportação de dados para e-SUS": a period's sheets are checked, the run is
// recorded in CONTROLE_ENVIO_ESUS and the outside integrator is started on
// it; and the reason dialog of a run sent again.
#pragma once

#include "fCustomBase.h"

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QProcess;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDateEdit;

class TfrmMotivoEsus : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMotivoEsus(QWidget* parent = nullptr);
    QPlainTextEdit* mmMotivo;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    void ConfirmaMotivo();
    // The reason typed (each line followed by a line break), or "" when cancelled.
    static QString InformaMotivo(QWidget* owner);
    // Tests: runs once the dialog is shown; a dialog still open is cancelled.
    static inline std::function<void(TfrmMotivoEsus&)> AoExibir;
    // A reason the run accepts: 10 to 2000 characters, trimmed, with a blank.
    static bool MotivoValido(const QString& motivo);

protected:
    void showEvent(QShowEvent* e) override;
};

class TfrmExportacaoEsus : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmExportacaoEsus(QWidget* parent = nullptr);

    struct TTipo {
        int codigo;
        const char* legenda;
        const char* coluna;   // CONTROLE_ENVIO_ESUS flag ("" for the citizens)
        const char* aviso;    // line of the earlier-runs question
        QCheckBox* caixa = nullptr;
    };
    QList<TTipo> Tipos;
    QPushButton* btnMarcarTodos;
    QCheckBox* chkUnidades;
    QComboBox* cbbUnidade;
    TDateEdit* dteDataInicio;
    TDateEdit* dteDataFim;
    QLineEdit* edtDiretorio;
    QToolButton* btnDiretorio;
    QPushButton* btnRelatorio;
    QPushButton* btnExportar;

    // The integrator's program started with its arguments (tests replace it).
    using TIniciaIntegrador = std::function<bool(const QString& programa, const QStringList& argumentos)>;
    static void SetIniciaIntegrador(TIniciaIntegrador inicia);
    // The integrator started by the last run, while it runs (else null).
    static QProcess* ProcessoIntegrador();
    // "Programa integrador não localizado!" with the file looked for and its folder.
    QString IntegradorNaoLocalizado() const;
    // The jar of an API version value (1 to 6), "" for none.
    static QString JarDaVersao(int versao);
    // The program folder's jar of this installation.
    QString CaminhoJar() const { return m_jar; }
    QCheckBox* Caixa(int codigo) const;

    void FormShow(QObject* Sender) override;
    void MarcarTodos();
    bool ValidaFiltrosExportacao(bool verificaPasta);
    bool VerificaProgramaIntegrador();
    bool VerificaEnviosAnteriores();
    qint64 GravaControleEnvio();
    void ExecutaIntegrador();
    void GeraRelatorioInconsistencias();
    // The argument list handed to the integrator (java first).
    QStringList ArgumentosIntegrador(qint64 controle) const;
    QString Motivo() const { return m_motivo; }

private:
    void montaTela();
    bool algumTipo(bool alemDeCidadaos) const;
    QVariant unidade() const;
    QString m_jar, m_versaoApi, m_motivo;
    int m_versao = 0;
};
