/*
 * Lists the lot balances of the session warehouse, for medications or materials, by the start of a
 * code or name. Button1Click runs the query and keeps its rows in m_linhas; aplicaFiltro then
 * copies the wanted ones into cdsConsAlmox, the in-memory dataset behind the grid. Ticking or
 * clearing the zero-balance box repeats just that copy, so it works on the rows of the last query
 * and does not go back to the database. The column order cod, nome, lote, valid, qt is shared by
 * the select, the dataset fields and the filter, which reads the quantity by position.
 */
#include "UEstMedMat.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmEstMedMat);

TfrmEstMedMat::TfrmEstMedMat(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmEstMedMat"));
    setWindowTitle(QStringLiteral("Estoque de Materiais e Medicamentos"));
    ComboBox1 = componente<QComboBox>(this, "ComboBox1");
    ComboBox1->setAccessibleName(QStringLiteral("Tipo de item"));
    ComboBox1->addItems({QStringLiteral("Medicamentos"), QStringLiteral("Materiais")});
    ComboBox1->setAccessibleName(QStringLiteral("Medicamentos ou materiais"));
    rbCodigo = botao<QRadioButton>(this, "rbCodigo", QStringLiteral("Código"));
    rbNome = botao<QRadioButton>(this, "rbNome", QStringLiteral("Nome"));
    rbCodigo->setChecked(true);
    edtListaPor = componente<QLineEdit>(this, "edtListaPor");
    edtListaPor->setAccessibleName(QStringLiteral("Código ou nome a listar"));
    edtListaPor->setProperty("Tag", 2);
    chkOcultar = botao<QCheckBox>(this, "chkOcultar", QStringLiteral("Ocultar Saldos Zerados"));
    Button1 = botao<QPushButton>(this, "Button1", QStringLiteral("Consultar"));
    Button1->setDefault(true);
    grdConsulta = componente<QTableView>(this, "grdConsulta");
    grdConsulta->setAccessibleName(QStringLiteral("Saldos em estoque"));
    grdConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cdsConsAlmox = new TClientDataSet(this, QStringLiteral("cdsConsAlmox"));
    cdsConsAlmox->Tag = 3;
    // These fields are filled by position in aplicaFiltro, so their order has to stay that of the
    // select list in Button1Click. Text fields get a size of 150, the others 0.
    for (const auto& [nome, tipo] : {std::pair{"cod", DbType::Integer}, std::pair{"nome", DbType::Varchar},
                                     std::pair{"lote", DbType::Varchar}, std::pair{"valid", DbType::Date},
                                     std::pair{"qt", DbType::Integer}})
        cdsConsAlmox->AddField(QLatin1String(nome), tipo, tipo == DbType::Varchar ? 150 : 0);
    cdsConsAlmox->CreateDataSet();
    m_modelo = new TDataSetModel(cdsConsAlmox, this);
    m_modelo->SetColumns({QStringLiteral("cod"), QStringLiteral("nome"), QStringLiteral("lote"), QStringLiteral("valid"),
                          QStringLiteral("qt")},
                         {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Lote"), QStringLiteral("Validade"),
                          QStringLiteral("Quantidade")});
    grdConsulta->setModel(m_modelo);

    auto* linha = new QHBoxLayout;
    linha->addWidget(ComboBox1);
    linha->addWidget(rbCodigo);
    linha->addWidget(rbNome);
    linha->addWidget(edtListaPor, 1);
    linha->addWidget(Button1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(linha);
    principal->addWidget(chkOcultar);
    principal->addWidget(grdConsulta, 1);
    edtListaPor->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TfrmEstMedMat::Button1Click);
    connect(chkOcultar, &QCheckBox::clicked, this, &TfrmEstMedMat::chkOcultarClick);
}

// Filters keys of the search box according to the chosen radio button; returning true swallows the
// key.
bool TfrmEstMedMat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtListaPor && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // In code mode a printable character that is not a digit is dropped: "7" passes, "a" does
        // not. Keys with no text, such as the arrows, and control characters such as Backspace are
        // not printable and go through.
        if (rbCodigo->isChecked() && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
        // In name mode Enter moves the focus to the button and goes no further, so the query waits
        // for the button itself.
        if (rbNome->isChecked() && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            Button1->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmEstMedMat::Button1Click()
{
    // Any index other than 1, including -1 for no selection, means medications.
    const bool medicamentos = ComboBox1->currentIndex() != 1;
    const QString saldo = medicamentos ? QStringLiteral("ESTMED") : QStringLiteral("ESTMAT");
    const QString produto = medicamentos ? QStringLiteral("MEDIC") : QStringLiteral("MATERIAL");
    // Both searches match from the start of the value. Typing 12 in code mode binds "12%" against
    // the code as text and finds 12, 120 and 1234; an empty box binds "%" alone and so does not
    // narrow the list.
    const bool porCodigo = rbCodigo->isChecked();
    // The typed text reaches the query as a bound value.
    const QString sql = QStringLiteral("select e.COD, p.NOME, e.LOTE, e.VALID, e.QT from ") + saldo + QStringLiteral(" e join ")
        + produto + QStringLiteral(" p on p.COD = e.COD where e.ALMO = ? and ")
        + (porCodigo ? QStringLiteral("cast(e.COD as varchar(20)) like ? order by e.COD")
                     : QStringLiteral("p.NOME like ? order by p.NOME"));
    // ok stays false when there is no connection module or the warehouse code is not a number. The
    // query is then skipped and, since m_linhas was already cleared, the grid ends up empty.
    bool ok = false;
    const qint64 almox = (dmConexao ? dmConexao->CodigoAlmoxarifado : QString()).toLongLong(&ok);
    m_linhas.clear();
    if (ok) {
        for (const auto& r : Conexao()->select(sql, {almox, edtListaPor->text() + QLatin1Char('%')})) {
            QVector<QVariant> v;
            for (const QVariant& x : r) v << x;
            m_linhas << v;
        }
    }
    aplicaFiltro();
}

void TfrmEstMedMat::chkOcultarClick() { aplicaFiltro(); }

void TfrmEstMedMat::aplicaFiltro()
{
    // "qt > 0" while "Ocultar Saldos Zerados" is checked, for this and later queries.
    cdsConsAlmox->EmptyDataSet();
    // m_linhas is left untouched here, so rows hidden now come back when the box is cleared.
    for (const auto& l : m_linhas) {
        // Position 4 is the quantity. Zero and negative balances are hidden alike, and a null
        // quantity converts to 0 and is hidden too.
        if (chkOcultar->isChecked() && l.value(4).toLongLong() <= 0) continue;
        cdsConsAlmox->Append();
        for (int i = 0; i < 5; ++i) cdsConsAlmox->Fields()[i]->SetValue(l.value(i));
        cdsConsAlmox->Post();
    }
    // The appended rows are display data, so they are merged and do not stay behind as pending
    // inserts.
    cdsConsAlmox->MergeChangeLog();
    cdsConsAlmox->First();
}
