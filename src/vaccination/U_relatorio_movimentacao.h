// "Relatório de Movimentação": how many doses were given in a period, per
// card-calendar entry, or, as the bulletin, per report-calendar entry and
// age band of the patients.
#pragma once

#include "fCustomBase.h"

#include <QDate>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Tfrm_relatorio_movimentacao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_movimentacao(QWidget* parent = nullptr);

    QLineEdit* mk_data_inicial;
    QLineEdit* mk_data_final;
    QCheckBox* ck_vacina;
    QLineEdit* edt_vacina;
    QPushButton* spbtnPesqVacina;
    QCheckBox* ck_avancar;
    QCheckBox* ck_boletim;
    QRadioButton* rd_nome;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void FormShow(QObject* Sender) override;
    void bt_okClick();
    void spbtnPesqVacinaClick();
    void ImprimeMovimentacao(const QString& sqlLista);
    void ImprimeBoletim(const QString& sqlLista);

    // The birth-date condition of a bulletin entry's age band at the
    // reference date (empty: every patient), with its parameters, and the
    // band's label; proxima < 0 when no entry follows.
    static QString CondicaoFaixa(int idade, int proxima, const QDate& referencia, QVariantList& parametros);
    static QString RotuloFaixa(int idade);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void imprime(const QString& sqlLista, bool boletim);
    void saiDaData(QLineEdit* edit);
};
