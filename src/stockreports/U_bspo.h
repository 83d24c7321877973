// The controlled-drug books of the sanitary authority (Portaria Nº 344/98):
// the BMPO (balance of psychoactive medicines, in units) and the BSPO
// (balance of psychoactive substances, in kilograms), each a year or quarter
// of every medicine whose active component is controlled, over every
// warehouse. A book prints its layouts one after the other: the balance,
// the acquisitions, (BSPO) the sales, and the cover.
//
// Balances at a past day are today's ESTMED less the movements recorded
// after it; the inventory adjustments after the period count in the final
// stock as the other movements do. Everything a book prints is read in one
// read-only snapshot transaction, the unit row included.
#pragma once

#include "Db.h"
#include "ReportEngine.h"
#include "fCustomBase.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// ---------------------------------------------------------------- balances

// A medicine's balance of a period in units.
struct TSaldoControlado {
    qint64 inicial = 0, entradas = 0, saidas = 0, final = 0;
};

// The per-medicine sums of a book's balance, one prepared statement for
// the run, each medicine read once.
class TSaldosControlados {
public:
    TSaldosControlados(DbTransaction& tr, const QDate& inicio, const QDate& fim, const QDate& hoje);
    const TSaldoControlado& Saldo(const QVariant& medicamento);

    static QString SQL();

private:
    DbStatement m_st;
    QDate m_inicio, m_fim, m_hoje;
    QHash<qint64, TSaldoControlado> m_cache;
};

// ---------------------------------------------------------------- layouts

// The fields a book's layouts print from the window and the unit row.
struct TCabecalhoLivro {
    QString exercicio, cnpj, licenca, razao, fone, fax, periodo;
    bool anual = true;
    int trimestre = 0;          // 1 to 4, 0 annual
    QString datai, dataf;       // "01/04/2019"
    QString responsa, crf, regiao, data, endereco;
    int folhas = 0;
    QString marca(int t) const { return (t == 0 ? anual : trimestre == t) ? QStringLiteral("X") : QString(); }
    QString trimestreTexto() const { return trimestre ? QString::number(trimestre) + QStringLiteral("º") : QString(); }
};

// A book layout: A4 landscape, page header and footer on every page.
class TLivroControlado {
public:
    explicit TLivroControlado(const QString& titulo);
    virtual ~TLivroControlado() = default;
    TLivroControlado(const TLivroControlado&) = delete;
    TLivroControlado& operator=(const TLivroControlado&) = delete;

    TReport QuickRep1;
    qreal Largura;

protected:
    TReportBand& Cabecalho(qreal altura) { return QuickRep1.PageHeader(altura); }
    // "PAG n" at the right of the footer, after the signature line's text.
    void Rodape(const QString& assinatura);
};

class Tfrm_bmpo : public TLivroControlado {
public:
    Tfrm_bmpo(const TCabecalhoLivro& c, TSaldosControlados& saldos);
};
class Tfrm_bmpo2 : public TLivroControlado {
public:
    explicit Tfrm_bmpo2(const TCabecalhoLivro& c);
};
class Tfrm_bmpo3 : public TLivroControlado {
public:
    explicit Tfrm_bmpo3(const TCabecalhoLivro& c);
};
class Tfrm_rel_bspo : public TLivroControlado {
public:
    Tfrm_rel_bspo(const TCabecalhoLivro& c, TSaldosControlados& saldos);
};
class Tfrm_rel_bspo2 : public TLivroControlado {
public:
    explicit Tfrm_rel_bspo2(const TCabecalhoLivro& c, bool vendas = false);
};
class Tfrm_rel_bspo3 : public Tfrm_rel_bspo2 {
public:
    explicit Tfrm_rel_bspo3(const TCabecalhoLivro& c) : Tfrm_rel_bspo2(c, true) {}
};
class Tfrm_rel_bspo4 : public TLivroControlado {
public:
    explicit Tfrm_rel_bspo4(const TCabecalhoLivro& c);
};

// ---------------------------------------------------------------- windows

class Tfrm_bspo : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_bspo(QWidget* parent = nullptr);

    QLineEdit* msk_exercicio;
    QLineEdit* edt_unidade;
    QPushButton* spbtnUnid;
    QRadioButton* rd_anual;
    QRadioButton* rd_tri1;
    QRadioButton* rd_tri2;
    QRadioButton* rd_tri3;
    QRadioButton* rd_tri4;
    QLineEdit* edtResponsavel = nullptr;   // BMPO only
    QLineEdit* edtCNPJ = nullptr;          // BMPO only
    QLabel* lblAviso;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    // The book's layouts previewed by the last print, in order.
    std::vector<std::shared_ptr<TReportDocument>> Documentos;

    void FormShow(QObject* Sender) override;
    void spbtnUnidClick();
    // BMPO: clears responsible and CNPJ, checks the unit and shows them.
    virtual bool edt_unidadeExit();
    void bt_okClick();
    void bt_fecharClick();

    // The period of the year: start, end; false for a year that is not one.
    bool Periodo(QDate& inicio, QDate& fim) const;
    int Trimestre() const;   // 0 annual

    static QString LinhaPeriodicidade(int trimestre);

protected:
    explicit Tfrm_bspo(bool bspo, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    const bool m_bspo;
    // Checks the year and the unit and builds every layout; false after a message.
    bool Imprime();
    virtual bool Constroi(DbTransaction& tr, TCabecalhoLivro& c, const QDate& inicio, const QDate& fim);
    // The unit row and its responsible professional into the header.
    bool LeUnidade(DbTransaction* tr, TCabecalhoLivro* c, bool mostraMensagens);
    std::shared_ptr<TReportDocument> Emite(DbTransaction& tr, TLivroControlado& livro, const QString& sql);
};

class Tfrm_bspo2 : public Tfrm_bspo {
    Q_OBJECT
public:
    explicit Tfrm_bspo2(QWidget* parent = nullptr);
    bool edt_unidadeExit() override { return true; }

protected:
    bool Constroi(DbTransaction& tr, TCabecalhoLivro& c, const QDate& inicio, const QDate& fim) override;
};
