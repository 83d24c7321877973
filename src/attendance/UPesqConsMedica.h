// "Pesquisa de Consulta Médica": consultations with their FAA, patient and
// professional, by one of eight search types; hands back the chosen code.
#pragma once

#include "DataSet.h"

#include <QDialog>
#include <QVariantList>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataSetModel;

class TfrmPesqConsMedica : public QDialog {
    Q_OBJECT
public:
    enum TTipo { tpData, tpCodFaa, tpUnidade, tpServidor, tpPaciente, tpNome, tpMotivo, tpProntuario };

    explicit TfrmPesqConsMedica(QWidget* owner = nullptr);

    QGroupBox* RdgTipoPesquisa;
    QButtonGroup* grpTipo;
    QLineEdit* EdtPesquisa;
    QLineEdit* MskDataInicial;
    QLineEdit* MskDataFinal;
    QPushButton* BtnConsultar;
    QLineEdit* edtQuant;
    QTableView* grdPesqFAA;
    QLineEdit* dbedtMotivo;
    QPushButton* btnFechar;
    TClientDataSet* cdsPesqFAA;

    QString Retorno;

    // Shows the window modally; the chosen consultation code or empty.
    QString Pesquisa();
    // The query and its bound values for the current choices; false (the
    // message shown, the focus on the final date) when the period is refused.
    bool MontaSQL(QString& sql, QVariantList& parametros);

    void FormShow();
    void BtnConsultarClick();
    void RdgTipoPesquisaClick();
    void MskDataFinalEnter();
    void grdPesqFAACellClick();
    void grdPesqFAADblClick();
    void grdPesqFAATitleClick(int coluna);

    static inline std::function<void(TfrmPesqConsMedica&)> AoExibir;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_celulaClicada = false;
    bool m_marca = false;
    TDataSetModel* m_modelo = nullptr;
};
