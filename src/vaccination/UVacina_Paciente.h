// "Ficha de Vacinação": one patient's vaccination card, a column per vaccine
// of the card calendar and a row per dose kind, each cell telling whether the
// dose was given, is still to come or is late. A double click registers the
// dose through the dose record window.
#pragma once

#include "fCustomBase.h"

#include <QSet>

class QLineEdit;
class QPushButton;
class QLabel;
class QTableWidget;

class TfrmVacina_Paciente : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmVacina_Paciente(QWidget* parent = nullptr);

    static constexpr int LinhaCodigos = 39;   // hidden row with each column's vaccine code
    static inline const QString Dica =
        QStringLiteral("Para Registrar uma Vacinação, de um duplo clique na vacina correspondente!");

    QLineEdit* edt_cod_paciente;
    QPushButton* spbtnPesqPac;
    QLineEdit* edt_paciente;
    QLineEdit* edt_pai;
    QLineEdit* edt_mae;
    QLineEdit* edt_nascimento;
    QLineEdit* edt_idade;
    QLineEdit* edt_sexo;
    QLineEdit* edtFone;
    QLineEdit* edtCelular;
    QLineEdit* edtNomeBairro;
    QTableWidget* grdFichaVac;
    QTableWidget* grdVacina;
    QLineEdit* dbedtNomeVac;
    QLabel* lblCalendarioVazio;   // shown while the card calendar has no vaccine

    bool SomenteLeitura = false;
    int IdadeMeses = 0;

    // Text of a card cell as kept ("DATA: dd/mm/yyyy;LOTE: lot" for a dose given).
    QString TextoCelula(int linha, int coluna) const;

    void FormShow(QObject* Sender) override;
    void MontaFicha();
    void PreencheDoses();
    void LimpaPaciente();
    void edt_cod_pacienteExit();
    void spbtnPesqPacClick();
    void grdFichaVacSelectCell(int linha, int coluna);
    void grdFichaVacDblClick(int linha, int coluna);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void defineCelula(int linha, int coluna, const QString& texto);
    void carregaDoses();
    qint64 m_paciente = 0;
    // Vaccines no longer in use that stay on the card for the doses the
    // patient was given of them; none of their doses is due any more.
    QSet<qint64> m_inativas;
};
