/*
 * Lets the user pick which fields of a dataset are exported, in what order and with what
 * formatting, and keeps the choice in GERADOR_EXPORT. Choosing a dataset loads its rows into
 * m_linhas, keyed by dataset name, and fills the two lists from them. Buttons and drops all end in
 * Solta, which moves the item and adds or deletes the matching row. The formatting box edits the
 * row of m_atual, and Posta copies the box back, so Posta has to run before m_atual, m_dataset or
 * the rows change. Grava writes the loaded datasets in one transaction.
 */
#include "UExport.h"

#include "Db.h"
#include "Dialogs.h"
#include "ClassRegistry.h"
#include "UGenerator.h"
#include "UPrincipalGerador.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TListaCamposExport::TListaCamposExport(TfrmExport& janela, QWidget* parent) : QListWidget(parent), m_janela(janela)
{
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// Takes the dragged field from the current item of the source list, so a drag that does not come
// from a QListWidget is refused. A drop below the last item has no valid index and is passed on as
// -1, which Solta reads as "at the end".
void TListaCamposExport::dropEvent(QDropEvent* e)
{
    auto* origem = qobject_cast<QListWidget*>(e->source());
    if (!origem || !origem->currentItem()) return e->ignore();
    const QModelIndex onde = indexAt(e->position().toPoint());
    m_janela.Solta(this, origem->currentItem()->text(), onde.isValid() ? onde.row() : -1);
    // With MoveAction left in place, Qt's item view would also remove the selected row of the
    // source once the drag ends, and a second field would vanish.
    e->setDropAction(Qt::IgnoreAction);   // the window moved the item itself
    e->accept();
}

TfrmExport::TfrmExport(TGenerator& gerador, QWidget* parent) : QDialog(parent), m_gerador(gerador)
{
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Exportar para arquivo"));
    auto* v = new QVBoxLayout(this);
    auto* topo = new QFormLayout;
    cbxDataSet = new QComboBox(this);
    cbxDataSet->setObjectName(QStringLiteral("cbxDataSet"));
    cbxDataSet->setAccessibleName(QStringLiteral("DataSet"));
    topo->addRow(QStringLiteral("DataSet"), cbxDataSet);
    v->addLayout(topo);
    auto* listas = new QGridLayout;
    lstDisponiveis = new TListaCamposExport(*this, this);
    lstDisponiveis->setObjectName(QStringLiteral("lstDisponiveis"));
    lstDisponiveis->setAccessibleName(QStringLiteral("Campos disponíveis"));
    lstConfigurados = new TListaCamposExport(*this, this);
    lstConfigurados->setObjectName(QStringLiteral("lstConfigurados"));
    lstConfigurados->setAccessibleName(QStringLiteral("Campos Configurados"));
    listas->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), this), 0, 0);
    listas->addWidget(new QLabel(QStringLiteral("Campos Configurados"), this), 0, 2);
    listas->addWidget(lstDisponiveis, 1, 0);
    listas->addWidget(lstConfigurados, 1, 2);
    auto* setas = new QVBoxLayout;
    // Builds one arrow button and stacks it in the middle column. The hint doubles as the
    // accessible name, because ">" alone tells a screen reader nothing.
    auto seta = [&](const char* nome, const char* texto, const char* dica, void (TfrmExport::*f)()) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(QString::fromUtf8(dica));
        b->setAccessibleName(QString::fromUtf8(dica));
        connect(b, &QPushButton::clicked, this, f);
        setas->addWidget(b);
    };
    seta("btnAdiciona", ">", "Adicionar campo selecionado.", &TfrmExport::Adiciona);
    seta("btnAdicionaTodos", ">>", "Adicionar todos os campos.", &TfrmExport::AdicionaTodos);
    seta("btnRemove", "<", "Remover campo selecionado.", &TfrmExport::Remove);
    seta("btnRemoveTodos", "<<", "Remover todos os campos.", &TfrmExport::RemoveTodos);
    listas->addLayout(setas, 1, 1);
    v->addLayout(listas);

    auto* caixa = new QGroupBox(QStringLiteral(" Formatação das colunas"), this);
    auto* fc = new QFormLayout(caixa);
    edtLabel = new QLineEdit(caixa);
    edtLabel->setObjectName(QStringLiteral("edtLabel"));
    edtLabel->setMaxLength(100);
    edtTamanho = new QLineEdit(caixa);
    edtTamanho->setObjectName(QStringLiteral("edtTamanho"));
    edtTamanho->setValidator(new QIntValidator(0, 100000, edtTamanho));
    edtMascara = new QLineEdit(caixa);
    edtMascara->setObjectName(QStringLiteral("edtMascara"));
    edtMascara->setMaxLength(60);
    edtCaracter = new QLineEdit(caixa);
    edtCaracter->setObjectName(QStringLiteral("edtCaracter"));
    edtCaracter->setMaxLength(10);
    fc->addRow(QStringLiteral("Exibir como"), edtLabel);
    fc->addRow(QStringLiteral("Tamanho"), edtTamanho);
    fc->addRow(QStringLiteral("Máscara"), edtMascara);
    fc->addRow(QStringLiteral("Caracter preenchimento"), edtCaracter);
    auto* alinha = new QGroupBox(QStringLiteral(" Alinhamento "), caixa);
    auto* ha = new QHBoxLayout(alinha);
    rbCentro = new QRadioButton(QStringLiteral("Centralizado"), alinha);
    rbDireita = new QRadioButton(QStringLiteral("À direita"), alinha);
    rbEsquerda = new QRadioButton(QStringLiteral("À esquerda"), alinha);
    rbCentro->setObjectName(QStringLiteral("rbCentro"));
    rbDireita->setObjectName(QStringLiteral("rbDireita"));
    rbEsquerda->setObjectName(QStringLiteral("rbEsquerda"));
    ha->addWidget(rbCentro);
    ha->addWidget(rbDireita);
    ha->addWidget(rbEsquerda);
    fc->addRow(alinha);
    v->addWidget(caixa);
    // The box stays disabled until a field is clicked, since before that there is no m_atual to
    // edit.
    caixa->setEnabled(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancela = new QPushButton(QStringLiteral("Cancelar"), this);
    cancela->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    v->addLayout(botoes);
    // The dialog closes only when Grava succeeds. After a database error it stays open with the
    // edits still in m_linhas.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Grava()) accept();
    });
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    // textActivated fires on a choice by the user, not on setCurrentIndex or addItems, so filling
    // the combo does not load a dataset.
    connect(cbxDataSet, &QComboBox::textActivated, this, &TfrmExport::EscolheDataSet);
    for (QListWidget* l : {static_cast<QListWidget*>(lstDisponiveis), static_cast<QListWidget*>(lstConfigurados)})
        connect(l, &QListWidget::itemClicked, this, [this, caixa](QListWidgetItem* i) {
            caixa->setEnabled(true);
            MostraCampo(i->text());
        });
}

// Fills the combo on the first show only. A later show keeps the dataset and the edits in
// progress. Index -1 leaves no dataset chosen.
void TfrmExport::showEvent(QShowEvent* e)
{
    if (!m_preenchido) {
        m_preenchido = true;
        cbxDataSet->clear();
        cbxDataSet->addItems(m_gerador.ListaDataSets());
        cbxDataSet->setCurrentIndex(-1);
    }
    QDialog::showEvent(e);
}

// Finds the row of a field in the chosen dataset, ignoring case, or gives nullptr. The pointer
// goes into the vector held by m_linhas, so it must not be kept across an append or a remove.
TfrmExport::TLinha* TfrmExport::Linha(const QString& campo)
{
    for (TLinha& l : m_linhas[m_dataset])
        if (l.campo.compare(campo, Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

void TfrmExport::EscolheDataSet(const QString& nome)
{
    // Must come before m_dataset changes: Linha searches the rows of m_dataset, and the pending
    // edit belongs to the old one.
    Posta();
    // Otherwise the next Posta would write the box into a field of the same name in the new
    // dataset.
    m_atual.clear();
    lstDisponiveis->clear();
    lstConfigurados->clear();
    m_dataset = nome;
    if (nome.isEmpty()) return;
    const TDadosGerador* d = m_gerador.Dados(nome);
    if (!d || !d->aberto) {
        m_gerador.GeraDocumento(false);   // asks the parameters so that the fields exist
        d = m_gerador.Dados(nome);
    }
    // The rows are read once per dataset. Coming back to a dataset shows the rows held in memory,
    // not those in the database.
    if (!m_linhas.contains(nome)) {
        QVector<TLinha> linhas;
        for (const auto& r : m_gerador.SQLConnection().select(
                 QStringLiteral("SELECT ORDEM, CARACTER_TERM, TAMANHO, FORMATO, ALINHAMENTO, DATASET, GERADOR_COD, CAMPO, LABEL_CAMPO "
                                "FROM GERADOR_EXPORT WHERE GERADOR_COD = ? AND DATASET = ? ORDER BY ORDEM"),
                 {m_gerador.CodigoDocumento, nome})) {
            TLinha l;
            l.ordem = r[0].toInt();
            l.caracter = r[1].toString();
            // Kept as a QVariant so that a null width stays apart from 0.
            l.tamanho = r[2];
            l.formato = r[3].toString();
            // 2 is left, 3 centred and 4 right, as in Posta and MostraCampo. A null counts as
            // left.
            l.alinhamento = r[4].isNull() ? 2 : r[4].toInt();
            // Padding around the stored name would make the comparisons with the dataset's field
            // names fail.
            l.campo = r[7].toString().trimmed();
            l.label = r[8].toString();
            linhas << l;
        }
        m_linhas.insert(nome, linhas);
    }
    QStringList configurados;
    for (const TLinha& l : m_linhas[nome]) configurados << l.campo;
    lstConfigurados->addItems(configurados);
    // The dataset may still be absent after the generation. The configured fields are then listed
    // all the same, and the available list stays empty.
    if (d)
        for (const QString& c : d->campos)
            if (!configurados.contains(c, Qt::CaseInsensitive)) lstDisponiveis->addItem(c);
}

// Does nothing when the row exists, so reordering inside the configured list keeps a field's
// formatting. A new row starts with the defaults of TLinha.
void TfrmExport::NovaLinha(const QString& campo)
{
    if (Linha(campo)) return;
    TLinha l;
    l.campo = campo;
    m_linhas[m_dataset].append(l);
}

void TfrmExport::ApagaLinha(const QString& campo)
{
    QVector<TLinha>& ls = m_linhas[m_dataset];
    for (int i = 0; i < ls.size(); ++i)
        if (ls[i].campo.compare(campo, Qt::CaseInsensitive) == 0) {
            ls.remove(i);
            break;
        }
    // The box no longer has a row behind it, so Posta must not write it into one added later under
    // the same name.
    if (m_atual.compare(campo, Qt::CaseInsensitive) == 0) m_atual.clear();
}

void TfrmExport::Adiciona()
{
    if (m_dataset.isEmpty() || !lstDisponiveis->currentItem()) return;
    Solta(lstConfigurados, lstDisponiveis->currentItem()->text(), -1);
}

void TfrmExport::AdicionaTodos()
{
    while (lstDisponiveis->count()) Solta(lstConfigurados, lstDisponiveis->item(0)->text(), -1);
}

void TfrmExport::Remove()
{
    if (m_dataset.isEmpty() || !lstConfigurados->currentItem()) return;
    Solta(lstDisponiveis, lstConfigurados->currentItem()->text(), -1);
}

void TfrmExport::RemoveTodos()
{
    while (lstConfigurados->count()) Solta(lstDisponiveis, lstConfigurados->item(0)->text(), -1);
}

// Single path for moves between the lists and inside the configured one. The pending edit is
// posted first, because ApagaLinha may drop the row and clear m_atual.
void TfrmExport::Solta(QListWidget* alvo, const QString& campo, int linha)
{
    if (m_dataset.isEmpty()) return;
    Posta();
    QListWidget* origem = nullptr;
    int de = -1;
    for (QListWidget* l : {static_cast<QListWidget*>(lstDisponiveis), static_cast<QListWidget*>(lstConfigurados)})
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text() == campo) origem = l, de = i;
    if (!origem) return;
    // The available list has no order of its own to keep, so a drop within it changes nothing.
    if (origem == alvo && alvo == lstDisponiveis) return;
    // takeItem hands the item over to the caller, who has to delete it. The field name is a
    // separate string and survives this.
    delete origem->takeItem(de);
    // Taking the item out shifts the rows below it up by one. With A, B, C, D, dropping A on C
    // gives linha 2 and de 0; linha becomes 1 and the result is B, A, C, D.
    if (origem == alvo && linha > de) --linha;
    if (linha < 0 || linha > alvo->count()) linha = alvo->count();
    alvo->insertItem(linha, campo);
    alvo->setCurrentRow(linha);
    if (alvo == lstConfigurados)
        NovaLinha(campo);
    else
        ApagaLinha(campo);
}

// Copies the box into the row of m_atual. A field that is only in the available list has no row,
// so nothing is stored; if it is then added, m_atual still names it and the next Posta fills its
// new row from the box.
void TfrmExport::Posta()
{
    if (m_atual.isEmpty()) return;
    TLinha* l = Linha(m_atual);
    if (!l) return;
    l->label = edtLabel->text();
    // An empty width is stored as null, while "0" is stored as 0.
    l->tamanho = edtTamanho->text().trimmed().isEmpty() ? QVariant() : QVariant(edtTamanho->text().trimmed().toInt());
    l->formato = edtMascara->text();
    l->caracter = edtCaracter->text();
    l->alinhamento = rbCentro->isChecked() ? 3 : rbDireita->isChecked() ? 4 : 2;
}

void TfrmExport::MostraCampo(const QString& campo)
{
    // Has to run before the box is refilled, or the previous field's edits would be lost.
    Posta();
    m_atual = campo;
    const TLinha* l = Linha(campo);
    edtLabel->setText(l ? l->label : QString());
    edtTamanho->setText(l && !l->tamanho.isNull() ? QString::number(l->tamanho.toInt()) : QString());
    edtMascara->setText(l ? l->formato : QString());
    edtCaracter->setText(l ? l->caracter : QString());
    // Values other than 3 and 4 show as left, and the next Posta stores them as 2.
    const int a = l ? l->alinhamento : 2;
    (a == 3 ? rbCentro : a == 4 ? rbDireita : rbEsquerda)->setChecked(true);
}

bool TfrmExport::Grava()
{
    Posta();
    // The configured list gives the order.
    if (!m_dataset.isEmpty()) {
        // Rebuilds the rows in the order of the configured list and numbers them from 0, so the
        // third item gets ordem 2. A row without an item in that list is dropped.
        QVector<TLinha>& ls = m_linhas[m_dataset];
        QVector<TLinha> ordenadas;
        for (int i = 0; i < lstConfigurados->count(); ++i)
            for (const TLinha& l : ls)
                if (l.campo.compare(lstConfigurados->item(i)->text(), Qt::CaseInsensitive) == 0) {
                    ordenadas << l;
                    ordenadas.last().ordem = i;
                }
        ls = ordenadas;
    }
    try {
        auto tx = m_gerador.SQLConnection().startTransaction();
        for (auto it = m_linhas.cbegin(); it != m_linhas.cend(); ++it) {
            // Deleting first and inserting again spares any comparison with the stored rows. A
            // dataset whose fields were all removed keeps its key with an empty vector, so its old
            // rows are deleted too. Datasets never chosen in this window are not in m_linhas and
            // stay untouched.
            tx->execute(QStringLiteral("DELETE FROM GERADOR_EXPORT WHERE GERADOR_COD = ? AND DATASET = ?"), {m_gerador.CodigoDocumento, it.key()});
            for (const TLinha& l : it.value())
                tx->execute(QStringLiteral("INSERT INTO GERADOR_EXPORT (GERADOR_COD, DATASET, ORDEM, CAMPO, LABEL_CAMPO, TAMANHO, FORMATO, "
                                           "ALINHAMENTO, CARACTER_TERM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {m_gerador.CodigoDocumento, it.key(), l.ordem, l.campo, l.label, l.tamanho, l.formato, l.alinhamento,
                             l.caracter});
        }
        tx->commit();
    } catch (const DbError& e) {
        Dialogs::message(TMsgIcon::Error, TGenerator::Titulo(), QStringLiteral("Erro ao gravar a exportação:\n") + e.message());
        return false;
    }
    return true;
}

namespace {
// Initialising this constant runs the registration at program start. The factory gives nullptr
// when there is no generator instance, so whoever creates the window by name must check for it.
const bool registrado = [] {
    TClassRegistry::Registra(QStringLiteral("TfrmExport"), []() -> QWidget* {
        TGenerator* g = TGenerator::Instancia();
        return g ? new TfrmExport(*g, g->Janela()) : nullptr;
    });
    return true;
}();
} // namespace
