// "Lista de Espera de Consultas ": a health unit's patients waiting for a
// consultation of a speciality, for a wanted date and optionally a
// professional, until the unit's agenda books them ("SIM").
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QDate>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmEspera_Consulta : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmEspera_Consulta(QWidget* parent = nullptr);

    QLineEdit* edtCodUnid;
    QLineEdit* edtNomeUnid;
    QLineEdit* dbedtCodEspec;
    QToolButton* spbtnEspec;
    QLineEdit* edtNomeEspec;
    QLineEdit* dbedtCodMed;
    QToolButton* spbtnMed;
    QLineEdit* edtNomeMed;
    QLineEdit* dbedtCodPac;
    QToolButton* spbtnPac;
    QToolButton* spbtnNovoPac;
    QLineEdit* edtNomePac;
    QLineEdit* edtData;
    QLabel* lblDiaSemana;
    QToolButton* btnDiaAnterior;
    QToolButton* btnDiaSeguinte;
    QCheckBox* chkEmEspera;
    QRadioButton* rbDtExame;
    QRadioButton* rbPaciente;
    QRadioButton* rbEspecial;
    QPushButton* btnItemMais;
    QPushButton* btnItemMenos;
    QPushButton* btnFechar;
    QLabel* lblQuantidade;
    QLabel* lblMedico;
    QLabel* lblNascimento;
    QTableView* grdEspera;

    // The rows listed, and the one added (written by key COD).
    TClientDataSet* cdsEspera;
    TClientDataSet* cdsNovo;
    bool SomenteLeitura = false;

    void FormShow(QObject* Sender) override;
    // Old rows that name only a schedule get its professional, unit and
    // speciality, in one transaction.
    static int CompletaListaAntiga(DbConnection& conexao);
    void AbreLista();
    // Leaving the date; false when it was refused or not confirmed.
    bool edtDataExit();
    void dbedtCodEspecExit();
    void dbedtCodMedExit();
    void dbedtCodPacExit();
    void spbtnEspecClick();
    void spbtnMedClick();
    void spbtnPacClick();
    void btnItemMaisClick();
    void btnItemMenosClick();
    // The schedules of the unit valid on the date, on its weekday (values:
    // unit, date, date, weekday), as the checks and the searches read them.
    static QString SqlEscalas();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate data() const;
    QVariantList valoresEscala() const;
    void mostraLinha();
    TDataSetModel* m_modelo = nullptr;
    bool m_conflito = false;
    QString m_fone, m_fone2;
    QDate m_nascimento;
};
