// "Processo Evolutivo": dated free-text entries of an establishment's
// process history (earlier surveillance windows).
#pragma once

#include "UCadEndereco.h"

class TfrmProcEvolutivo : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmProcEvolutivo(QWidget* parent = nullptr);
    TClientDataSet* cdsEvolucao;
    QLineEdit* dbedtEstab;
    QToolButton* spbtnPesqEstab;
    QLineEdit* edtNomeEstab;
    QLineEdit* dbedtData;

    void FormShow(QObject* Sender) override;
    void IniciaRegistro() override;
    void dbedtEstabExit();
    void spbtnPesqEstabClick();
    // Starts a new entry for the establishment (the earlier establishment register's "Incluir Processo").
    void NovoParaEstabelecimento(qint64 estab);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    QString MotivoBloqueio(const QString&) override { return QString(); }
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    bool UsuarioAoGravar() const override { return false; }
    void AposMover() override;
};
