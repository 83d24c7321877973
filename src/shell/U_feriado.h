// Holidays register (feriados): fixed holidays repeat every year on the same
// day and month, movable ones are one dated day.
#pragma once

#include "fCustomBase.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class Tfrm_feriado : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_feriado(QWidget* parent = nullptr);

    // Components.
    QLabel* lblDescricao;
    QLineEdit* edtDescricao;
    QGroupBox* rgTipo;
    QRadioButton* rbMovel;
    QRadioButton* rbFixo;
    QLabel* lblData;
    QLineEdit* medtData;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableWidget* sgFeriados;
    QPushButton* btnFechar;

    // The user may only read the holidays (read-only permission row).
    bool SomenteLeitura = false;

    // 0 "Movel", 1 "Fixo".
    int TipoSelecionado() const;

    // Rebuilds the list of the current year.
    void MontaLista();

    // Handlers.
    void FormShow(QObject* Sender) override;
    void rgTipoClick();
    void medtDataExit();
    void btnMaisClick();
    void btnMenosClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void insereFeriado(const QString& descricao, int dia, int mes, const QVariant& ano, int fixo);
};
