// "Consulta Log Email": the e-mails prepared for patients in a period, sent
// or not; the marked ones can be deleted or sent again (each attempt adds a
// row of its own to the log).
#pragma once

#include "fCustomBase.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TfrmConsultaLogEmail : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmConsultaLogEmail(QWidget* parent = nullptr);

    QDateEdit *edtDataInicial, *edtDataFinal;
    QComboBox* cmbEnviado;
    QPushButton* btnConsultar;
    QTableWidget* grdLOG;
    QLineEdit* edtTotal;
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnLast;
    QPushButton *bbtnReenviar, *btnDeletar, *btnTodos, *btnMarcar, *btnFechar;
    QProgressBar* pbProgresso;

    enum Coluna { colMarca, colSeq, colEnviado, colUsuario, colData, colDestinatario, colAssunto };

    void FormShow(QObject* Sender) override;
    void btnConsultarClick();
    void grdLOGDblClick();
    void btnMarcarClick();
    void btnTodosClick();
    void btnDeletarClick();
    void bbtnReenviarClick();
    void btnFecharClick();

    bool Marcado(int linha) const;

private:
    struct TLinha {
        qint64 Cod = 0;
        qint64 Pessoa = 0;
        bool TemPessoa = false;
        QString Assunto, Corpo, Destinatario;
        QString Flag;   // "S" marked, "N" or empty unmarked; never written
    };
    void alternaMarca(int linha);
    void mostraMarca(int linha);
    QVector<TLinha> m_linhas;
    bool m_montando = false;
};
