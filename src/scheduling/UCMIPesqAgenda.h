// "Pesquisa Agenda CMI": the days of the next 60 on which a doctor of the
// speciality still has room at the specialist centre, one row per schedule
// line; the chosen row gives date, doctor and hour to the caller. Created by
// its caller for one search.
#pragma once

#include "DataSet.h"

#include <QDialog>
#include <QDate>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TDataSetModel;

class TfrmCMIPesqAgenda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMIPesqAgenda(QWidget* parent = nullptr);

    QTableView* grdVagas;
    QRadioButton* rbData;
    QRadioButton* rbDia;
    QRadioButton* rbMedico;
    QLineEdit* edtData;
    QComboBox* cmbDia;
    QLineEdit* edtMedicos;
    QPushButton* btnPesquisar;
    QLabel* lblQuantidade;
    // Every free line of the period, and the rows the filter lists.
    TClientDataSet* cdsVagas;
    TClientDataSet* cdsLista;

    // Builds the list, shows it modally and answers the chosen row's key
    // ("dd/mm/yyyy-doctor-hh:mm"), empty without a choice.
    QString PesquisaVagas(const QString& unidade, const QString& dataInicial, const QString& especialidade);
    // Fills the list of free lines.
    void MontaLista(const QString& unidade, const QDate& inicio, const QString& especialidade);
    // The schedule lines (values: the start date twice, the speciality, the
    // unit) and the booked counts per doctor and day (start, end, speciality,
    // unit) the list is built from.
    static QString SqlLinhas();
    static QString SqlMarcadas();
    void btnPesquisarClick();
    void grdVagasDblClick();
    QString Resposta() const { return m_resposta; }

    // Doctor codes of a list "3,7-9" (whole numbers and ranges); false when
    // the list holds anything else.
    static bool CodigosDaLista(const QString& lista, QList<std::pair<qint64, qint64>>& faixas);

    // Tests: runs once the window is shown, inside its modal loop; a window
    // still open when it returns is closed without a choice.
    static inline std::function<void(TfrmCMIPesqAgenda&)> AoExibir;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void mostraFiltro();
    void copiaLinha();
    TDataSetModel* m_modelo = nullptr;
    QString m_resposta;
};
